/*
 * Carries figures from the library row to the sheet in two ways: by dragging one, or by tapping it
 * and then clicking with the Insert tool. Both ways share the same steps: a CalcHoverData method
 * finds the spot under the pointer and fills tempPointerHit and tempHoverData, a MoveDraggable
 * method puts the figure there, and a release over a measure inserts it. The order matters,
 * because the later steps read those shared records without computing them again. Dragging works
 * on FigureToDrag and the Insert tool on FigureToInsert, and lastSkinType remembers the skin last
 * applied to either.
 */
#include "editor/states/MenuFigureStates.h"

#include <cmath>

#include "editor/FigureLibraryActions.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/toolbar/ScrollRectWithCustomMouseButton.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/log/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/input/InputContextComponent.h"
#include "framework/input/PointerInput.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/DecoratorObject.h"
#include "sheet/DraggableMenuDecorator.h"
#include "sheet/DraggableMenuNoteGroup.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using engine::EngineService;
using engine::KeyCode;
using engine::Vector3;
using State = StateController::State;

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kGhostDecoratorAlpha = 0.65f;

// Dereferences the active settings without a check, so they must be set before a figure is dragged
// or shown.
const ScoreSettings& Settings() { return *ScoreSettings::Active; }

}  // namespace

// ---- a press on a library figure ----

State MenuFigureStates::ProcessInput_PressingMenuFigure(State) {
  // A release is a tap that toggles the tool, while movement beyond the threshold becomes either a
  // scroll of the row or a drag of the figure. Until then the state stays as it is.
  auto& press = sheetActions.originalPointerHit;
  DraggableMenuFigure* pressed = press.DraggableMenuFigure.get();
  FigureLibraryActions& figures = *sheetActions.figureLibraryActions;
  SelectionsController& selections = *sheetActions.selections;
  switch (PointerInput::Phase()) {
    case PointerPhase::Up: {
      // Read before the tool stops: stopping it forgets the selected figure.
      const DraggableMenuFigure* selected = selections.MenuFigure();
      figures.StopInsert();
      // Tapping the figure that is already selected switches the tool off; tapping another one
      // replaces it. The new figure is selected after StopInsert, which would otherwise clear it
      // again.
      if (pressed != nullptr && selected != pressed) {
        selections.SelectMenuNote(*pressed);
        sheetActions.baseInteractionState = State::Insert;
      } else {
        sheetActions.baseInteractionState = State::Select;
      }
      return sheetActions.GetCurrentSelectionMode();
    }
    case PointerPhase::Down:
    case PointerPhase::Pressed: {
      const Vector3 pointer = sheetActions.pointerHitCalculator->CalculatePointerPositionInWorld();
      const float dx = pointer.x - press.WorldPosition.x;
      const float dy = pointer.y - press.WorldPosition.y;
      // The threshold is compared with squares, so it is a squared distance, and each axis is
      // tested by itself. With a threshold of 4 the pointer may move up to 2 units on both axes
      // before anything starts.
      const float threshold = sheetActions.distToCheckIfValidDragMenuNote();
      if (dx * dx <= threshold && dy * dy <= threshold) return State::None;
      PointerInput::SetCancelLongPress();
      // Sideways, downwards or mostly sideways: the row scrolls instead.
      const float angle = std::acos(dy / std::sqrt(dx * dx + dy * dy)) * kRadiansToDegrees;
      if (dy * dy <= threshold || angle >= SheetActions::maxAngleToDragMenuNote) {
        press.IsValid = false;
        return sheetActions.GetCurrentSelectionMode();
      }
      // Ends the row's own drag first, so that it does not scroll along with the figure being
      // pulled out.
      if (sheetActions.figuresLibraryScrollRect) sheetActions.figuresLibraryScrollRect->ForceEndDrag();
      figures.CreateFigureToDrag(pressed);
      if (auto* group = dynamic_cast<DraggableMenuNoteGroup*>(pressed)) {
        if (!group->NoteObjects.empty() && group->NoteObjects.front()) {
          const Vector3 firstNote = sheetActions.pointerHitCalculator->UIToWorldPosition(group->NoteObjects.front()->transform().position());
          // Keeps the first note at its distance from the pointer, so the group does not jump when
          // the drag starts. Pressed at (10, 2) with the first note at (9, 2.5), the offset is
          // (-1, 0.5), and a pointer at (30, 8) later places the group at (29, 8.5).
          sheetActions.dragOffset = firstNote - press.WorldPosition;
        }
        sheetActions.doProcessStateAgain = true;
        sheetActions.DraggingPreviewSetEnabled(true);
        return State::DraggingMenuNote;
      }
      if (dynamic_cast<DraggableMenuDecorator*>(pressed) != nullptr) {
        sheetActions.doProcessStateAgain = true;
        sheetActions.DraggingPreviewSetEnabled(true);
        return State::DraggingMenuDecorator;
      }
      return State::None;
    }
    default: return State::None;
  }
}

// ---- dragging ----

State MenuFigureStates::EndDrag() const {
  sheetActions.StopDrag();
  return sheetActions.GetCurrentSelectionMode();
}

// The group follows the pointer in each pass, including the one that sees the release, so the
// hover data used for the insertion is that of the release point. A phase of None means the press
// is gone, and the drag ends without inserting.
State MenuFigureStates::ProcessState_DraggingMenuNote(State thisState) {
  auto* group = dynamic_cast<DraggableMenuNoteGroup*>(sheetActions.figureLibraryActions->FigureToDrag());
  if (group == nullptr) return EndDrag();
  Vector3 position;
  const bool hasHover = CalcHoverData_DraggableNoteGroup(thisState, *group, position);
  MoveDraggableNoteGroup(*group, hasHover, position);
  switch (PointerInput::Phase()) {
    case PointerPhase::Up:
      if (hasHover) InsertDraggedNotes(*group);
      return EndDrag();
    case PointerPhase::None: return EndDrag();
    default: return State::None;
  }
}

State MenuFigureStates::ProcessState_DraggingMenuDecorator(State thisState) {
  auto* decorator = dynamic_cast<DraggableMenuDecorator*>(sheetActions.figureLibraryActions->FigureToDrag());
  if (decorator == nullptr) return EndDrag();
  Vector3 position;
  const bool hasHover = CalcHoverData_DraggableDecorator(thisState, *decorator, position);
  MoveDraggableDecorator(*decorator, position);
  sheetActions.DraggingPreviewSetPosition(position, sheetActions.tempPointerHit.WorldPosition);
  switch (PointerInput::Phase()) {
    case PointerPhase::Up:
      if (hasHover) {
        // A result other than None is a state to go on with and is returned as it is, without
        // passing through EndDrag. None means the drag can be finished in the usual way.
        const State result = InsertDraggedDecoratorOrStartConnection(*decorator);
        if (result != State::None) return result;
      }
      return EndDrag();
    case PointerPhase::None: return EndDrag();
    default: return State::None;
  }
}

// Returns whether the group is over a measure where it could go. The position is set either way:
// to the snapped place on success, to the pointer plus the drag offset otherwise. On failure
// tempHoverData keeps its earlier content, so callers must check the result before reading it.
bool MenuFigureStates::CalcHoverData_DraggableNoteGroup(State thisState, DraggableMenuNoteGroup& group, Vector3& position) {
  position = sheetActions.pointerHitCalculator->CalculatePointerPositionInWorld() + sheetActions.dragOffset;
  auto& hit = sheetActions.pointerHitCalculator->CalculatePointerHit(thisState, position, sheetActions.tempPointerHit);
  MeasureObject* measure = hit.MeasureObj.get();
  if (measure == nullptr || hit.IsOverUI || group.NoteObjects.empty() || !group.NoteObjects.front()) return false;
  auto& hover = sheetActions.tempHoverData;
  measure->CalculateHoverData_Note(position, sheetActions.scoreObject->SheetConfig, group.NoteObjects.front().get(), false, &hover);
  position = hover.WorldPosition;
  return true;
}

// Finds the target note as the note version does, but from the pointer itself without a drag
// offset. Everything after the hover calculation shifts the drawn position alone; the target in
// tempHoverData is not touched.
bool MenuFigureStates::CalcHoverData_DraggableDecorator(State thisState, const DraggableMenuDecorator& decorator, Vector3& position) {
  auto& hit = sheetActions.pointerHitCalculator->CalculatePointerHit(thisState, std::nullopt, sheetActions.tempPointerHit);
  position = hit.WorldPosition;
  MeasureObject* measure = hit.MeasureObj.get();
  if (measure == nullptr || hit.IsOverUI) return false;
  auto& hover = sheetActions.tempHoverData;
  measure->CalculateHoverData_Decorator(position, decorator.Type() == DecoratorType::Dot, &hover);
  position = hover.WorldPosition;
  // The fixed offsets below are in sheet units and are multiplied by the sheet's scale, so the
  // figure keeps its place beside the note when zoomed. At a scale of 0.5 a sharp moves 10 to the
  // left instead of 20.
  const engine::Vector3 scale = sheetActions.scoreObject->transform().localScale();
  const NoteObject* target = (*measure)[hover.NoteIndexInMeasure];
  switch (decorator.Type()) {
    case DecoratorType::Sharp:
    case DecoratorType::Natural: position.x -= 20 * scale.x; break;
    case DecoratorType::Flat:
      position.x -= 20 * scale.x;
      position.y += 18 * scale.y;
      break;
    case DecoratorType::Tie:
    case DecoratorType::Slur:
      if (target != nullptr && !target->IsRest()) {
        position.x += 40 * scale.x;
        position.y -= 25 * scale.y;
      }
      break;
    case DecoratorType::Dot: {
      if (target == nullptr) break;
      const SheetConfig& config = sheetActions.scoreObject->SheetConfig;
      // The dot calculations further down take a chord they may change, while the measure's index
      // operator is read here through a const pointer.
      auto* chord = const_cast<NoteObject*>(target);
      if (!target->IsChord()) {
        position.x += target->transform().lossyScale().x * config.DotObjectOffsetX + 0.1f;
        position.y += FiguresInstantiator::CalculateNoteDotPositionY(*target, config, false) * scale.y * target->transform().localScale().y;
        break;
      }
      // A negative chord index is taken as the first member. An index past the end, or an empty
      // slot, leaves the dot at the plain hover position.
      const auto index = static_cast<size_t>(std::max(0, hover.IndexInChord));
      if (index >= target->ChordNoteObjects.size() || !target->ChordNoteObjects[index]) break;
      const NoteObject& member = *target->ChordNoteObjects[index];
      const bool rhythmic = Settings().UseRhythmicSheet();
      float forBaseNotes = 0;
      float forMovedNotes = 0;
      FiguresInstantiator::CalculateValuesForDotOffsetX(*chord, config, rhythmic, forBaseNotes, forMovedNotes);
      // A member whose local x is exactly 0 sits in the chord's base column; any other value means
      // it was moved aside, and its dot needs the other offset.
      const float offset = member.transform().localPosition().x == 0 ? forBaseNotes : forMovedNotes;
      position.x += member.transform().lossyScale().x * offset + 0.1f;
      position.y += member.transform().lossyScale().y *
                    FiguresInstantiator::CalculateAndSetChordNotesDotsPositions(*chord, config, rhythmic, true, static_cast<int>(index));
      break;
    }
  }
  return true;
}

void MenuFigureStates::EnsureOverlayCamera() const {
  if (engine::Camera* overlay = sheetActions.sheetOverlayCamera.get(); overlay != nullptr && !overlay->enabled()) {
    overlay->set_enabled(true);
  }
}

// Avoids reskinning the group in each frame while it stays on one pitch. Looking at the first note
// is enough, because SkinDraggedNotes gives the same pitch to all notes that are not rests.
// Without a hover, or without a pitch on either side, the answer is yes each time.
bool MenuFigureStates::ShouldSkinDraggedNotes(const NoteObject& firstNote, bool hasHover) const {
  const std::optional<Pitch>& hoverPitch = sheetActions.tempHoverData.Pitch;
  if (!hasHover || !hoverPitch || !firstNote.Note || !firstNote.Note->Pitch) return true;
  if (!(*firstNote.Note->Pitch == *hoverPitch)) return true;
  return sheetActions.scoreObject->DynamicValuesConfig.SkinType != lastSkinType;
}

void MenuFigureStates::SkinDraggedNotes(DraggableMenuNoteGroup& group, bool hasHover) {
  // Away from a measure the pitch is empty, which also clears the pitch of the dragged notes, so
  // they do not keep that of the last place they hovered over.
  const std::optional<Pitch> hoverPitch = hasHover ? sheetActions.tempHoverData.Pitch : std::nullopt;
  const DynamicValuesConfig& values = sheetActions.scoreObject->DynamicValuesConfig;
  const ScoreSettings& settings = Settings();
  const engine::Quaternion tilt =
      values.DoTiltNotes ? sheetActions.scoreObject->SheetConfig.NoteTiltRotation() : engine::Quaternion::identity();
  for (const auto& note : group.NoteObjects) {
    if (!note || !note->Note) continue;
    // Set before the note is skinned, so that the skin and the face are applied to a note that
    // already has its new pitch. Rests are skinned too, but their pitch is not written.
    if (!note->Note->IsRest) note->Note->Pitch = hoverPitch;
    note->Skin(values.Skinner, values.SkinType, !settings.UseNoteColors());
    note->TiltNote(tilt);
    note->SetNoteFace(settings.UseNoteFaces(), settings.UseNoteAnimations() && settings.UseNoteAnimationsZoom(),
                      !settings.UseNoteColors(), false);
  }
  lastSkinType = values.SkinType;
}

// Serves both the drag and the Insert tool's ghost. It expects tempPointerHit and tempHoverData to
// be fresh from CalcHoverData_DraggableNoteGroup in the same pass.
void MenuFigureStates::MoveDraggableNoteGroup(DraggableMenuNoteGroup& group, bool hasHover, Vector3 position) {
  EnsureOverlayCamera();
  if (!group.NoteObjects.empty() && group.NoteObjects.front() && ShouldSkinDraggedNotes(*group.NoteObjects.front(), hasHover)) {
    SkinDraggedNotes(group, hasHover);
  }
  const float previousY = group.transform().position().y;
  group.transform().set_position(position);
  const auto& hit = sheetActions.tempPointerHit;
  // The preview belongs to a drag. Without a figure to drag, as when the Insert tool moves its
  // ghost, it is left alone; over the interface it is hidden.
  if (sheetActions.figureLibraryActions->FigureToDrag() != nullptr) {
    sheetActions.DraggingPreviewSetEnabled(!hit.IsOverUI);
    if (!hit.IsOverUI) sheetActions.DraggingPreviewSetPosition(position, hit.WorldPosition);
  }
  // The lines behind a note depend on its height, so a purely sideways move skips the work below.
  if (group.transform().position().y == previousY) return;
  if (hasHover && hit.MeasureObj) {
    const MeasureObject& measure = *hit.MeasureObj;
    const float scaleY = sheetActions.scoreObject->transform().localScale().y;
    for (const auto& note : group.NoteObjects) {
      if (!note) continue;
      // Lines may have been hidden while the group was off the measures, so they are switched on
      // again before they are placed.
      for (const auto& line : note->LinesBehind) {
        if (line) line->gameObject().SetActive(true);
      }
      // Dividing by the sheet's scale turns the world distance from the measure into sheet units:
      // 3 world units at a scale of 0.5 become 6.
      FiguresInstantiator::placeLinesBehindNotes(*note, (note->transform().position().y - measure.transform().position().y) / scaleY,
                                                 sheetActions.scoreObject->SheetConfig, sheetActions.scoreObject->DynamicValuesConfig);
    }
    // Run once after all notes have their lines, since a call inside the loop could act before the
    // later notes have taken theirs.
    ScorePools::LinesBehind.DeactivateUnusedObjects();
  } else {
    for (const auto& note : group.NoteObjects) {
      if (!note) continue;
      for (const auto& line : note->LinesBehind) {
        if (line) line->gameObject().SetActive(false);
      }
    }
  }
}

void MenuFigureStates::MoveDraggableDecorator(DraggableMenuDecorator& decorator, Vector3 position) {
  EnsureOverlayCamera();
  const DynamicValuesConfig& values = sheetActions.scoreObject->DynamicValuesConfig;
  // Reskins when the sheet's skin type has changed since the last use, not on each move.
  if (values.SkinType != lastSkinType && decorator.Decorator) {
    decorator.Decorator->Skin(values.Skinner);
    lastSkinType = values.SkinType;
  }
  decorator.transform().set_position(position);
}

// ---- the Insert tool ----

bool MenuFigureStates::ShouldInsert(bool hasHover) const {
  const auto& hit = sheetActions.tempPointerHit;
  return PointerInput::Phase() == PointerPhase::Up && hasHover && !PointerInput::HasMoved() && !hit.IsOverUI &&
         !SheetActionsUtils::Utils::InteractableInInsertMode(hit.PointerHitType);
}

// The ghost follows a mouse and stays hidden with touch, where nothing hovers. The result controls
// moving alone: ShouldInsert is asked separately, so a tap with touch can insert although the
// ghost was never shown.
bool MenuFigureStates::ShowOrHideFigureToInsert(DraggableMenuFigure& ghost) const {
  const bool show = !sheetActions.tempPointerHit.IsOverUI && PointerInput::InputMode() == InputMode::Mouse;
  if (ghost.gameObject().activeSelf() != show) ghost.gameObject().SetActive(show);
  return show;
}

// Runs the Insert tool in each pass: Escape first, then the ghost's creation if there is none,
// then hover, movement and insertion. It returns None after inserting notes, so the tool stays
// active and the same figure can be placed again.
State MenuFigureStates::ProcessState_Insert(State thisState) {
  if (sheetActions.inputContext && sheetActions.inputContext->IsBeingProcessed()) {
    if (EngineService::GetKeyDown(KeyCode::Escape)) {
      // Escape takes effect on its release, and only if its press was also seen here while the
      // input context was being processed. A key pressed before that, for example to close a
      // dialog, therefore does not end the tool when it is let go.
      isEscDown = true;
    } else if (isEscDown && EngineService::GetKeyUp(KeyCode::Escape)) {
      isEscDown = false;
      sheetActions.ModeToggle(State::Select);
      return sheetActions.GetCurrentSelectionMode();
    } else if (!EngineService::GetKey(KeyCode::Escape)) {
      isEscDown = false;
    }
  } else {
    isEscDown = false;
  }

  FigureLibraryActions& figures = *sheetActions.figureLibraryActions;
  if (figures.FigureToInsert() == nullptr) {
    DraggableMenuFigure* selected = sheetActions.selections->MenuFigure();
    if (selected == nullptr) {
      // Once, and back to Select: the tool has nothing to insert.
      engine::Debug::LogError("MenuFigure is null!");
      sheetActions.ModeToggle(State::Select);
      return sheetActions.GetCurrentSelectionMode();
    }
    figures.CreateFigureToInsert(selected);
    if (DraggableMenuFigure* ghost = figures.FigureToInsert()) {
      // Starts hidden, so the ghost does not flash at the place where it was created;
      // ShowOrHideFigureToInsert switches it on once the pointer's hit is known.
      ghost->gameObject().SetActive(false);
      if (dynamic_cast<DraggableMenuDecorator*>(ghost) != nullptr) {
        // The true argument includes inactive objects, which is needed because the ghost has just
        // been deactivated. Only decorators are made translucent here; note groups keep their
        // colours.
        for (auto* renderer : ghost->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
          renderer->set_color(renderer->color().WithAlpha(kGhostDecoratorAlpha));
        }
      }
    }
  }
  // While the row is being scrolled the ghost does not move, and the release that ends the scroll
  // is not taken for an insertion as long as the row still reports dragging.
  if (sheetActions.figuresLibraryScrollRect && sheetActions.figuresLibraryScrollRect->IsDragging()) return State::None;

  // Read again because the ghost may have just been created. If there is still none, both casts
  // give null and the method returns None.
  DraggableMenuFigure* ghost = figures.FigureToInsert();
  if (auto* group = dynamic_cast<DraggableMenuNoteGroup*>(ghost)) {
    Vector3 position;
    const bool hasHover = CalcHoverData_DraggableNoteGroup(thisState, *group, position);
    if (ShowOrHideFigureToInsert(*group)) MoveDraggableNoteGroup(*group, hasHover, position);
    if (ShouldInsert(hasHover)) InsertDraggedNotes(*group);
    return State::None;
  }
  if (auto* decorator = dynamic_cast<DraggableMenuDecorator*>(ghost)) {
    Vector3 position;
    const bool hasHover = CalcHoverData_DraggableDecorator(thisState, *decorator, position);
    if (ShowOrHideFigureToInsert(*decorator)) MoveDraggableDecorator(*decorator, position);
    // The result is passed on unchanged: None keeps the tool running, and another state takes over
    // when the decorator needs a further step.
    if (ShouldInsert(hasHover)) return InsertDraggedDecoratorOrStartConnection(*decorator);
  }
  return State::None;
}

}  // namespace melodeck
