/*
 * Completes a tie or slur from a stored start note to a second note chosen with the pointer. Each
 * pass of the dragging state checks that the insertion can go on, finds the hovered note,
 * refreshes a preview and, on release, places the connection. Placement depends on the pitches and
 * on the rhythmic sheet setting, and may wait for a dialog whose callback edits the score later.
 * The steps share the start index, tempPointerHit and tempHoverData, so Place relies on the hover
 * test of the same pass. Preview pieces come from ScorePools and have to be given back.
 */
#include "editor/states/TieOrSlurStates.h"

#include <fmt/format.h>

#include "editing/NotificationSystem.h"
#include "editing/PersistentNotificationIDs.h"
#include "editing/SheetStaticMethods.h"
#include "editor/FigureLibraryActions.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SheetZoomAndDrag.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "framework/Language.h"
#include "framework/dialogs/ChoiceDialog.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/input/InputContextComponent.h"
#include "framework/input/PointerInput.h"
#include "score/ClefTypeExtensions.h"
#include "score/NoteUtils.h"
#include "score/Score.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/DecoratorObject.h"
#include "sheet/DraggableMenuFigure.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using engine::EngineService;
using State = StateController::State;

namespace {

// Without active settings this is false, and placement takes the normal path.
bool UseRhythmicSheet() { return ScoreSettings::Active && ScoreSettings::Active->UseRhythmicSheet(); }

void Notify(const char* id, NotificationType type) { NotificationSystem::Notify(Language::Get(id), type, 5, -1); }

// Switches the collider of the last piece, doing nothing for an empty list, a dead piece or one
// without a collider. It is off while the pieces serve as a preview and must be on again before
// they return to the pool, where they may be reused for real connections.
void SetLastPieceColliderEnabled(const std::vector<engine::Ref<DecoratorObject>>& pieces, bool enabled) {
  if (pieces.empty() || !pieces.back()) return;
  if (auto* collider = pieces.back()->gameObject().GetComponent<engine::PolygonCollider2D>()) collider->set_enabled(enabled);
}

}  // namespace

const std::vector<engine::Ref<DecoratorObject>>& TieOrSlurStates::Preview() const {
  // Static, so the reference returned when there is no preview stays valid after the call.
  static const std::vector<engine::Ref<DecoratorObject>> none;
  return temporaryTieOrSlurWhenAddingConnection ? *temporaryTieOrSlurWhenAddingConnection : none;
}

void TieOrSlurStates::SetDraggedFigureActive(bool active) const {
  FigureLibraryActions& figures = *sheetActions.figureLibraryActions;
  // A figure being dragged takes precedence over one chosen for insertion.
  DraggableMenuFigure* figure = figures.FigureToDrag() != nullptr ? figures.FigureToDrag() : figures.FigureToInsert();
  if (figure != nullptr && figure->gameObject().activeSelf() != active) figure->gameObject().SetActive(active);
}

State TieOrSlurStates::ProcessState_DraggingConnection(State thisState) {
  // Escape counts just while this input context is being processed, so a key meant for another
  // context does not cancel the insertion.
  if (sheetActions.inputContext && sheetActions.inputContext->IsBeingProcessed() &&
      EngineService::GetKeyUp(engine::KeyCode::Escape)) {
    CancelTieOrSlurInsertion();
    return sheetActions.GetCurrentSelectionMode();
  }
  // In Insert the mode itself keeps the insertion going; in other modes it lasts as long as a
  // figure is being dragged.
  if (sheetActions.baseInteractionState != State::Insert && sheetActions.figureLibraryActions->FigureToDrag() == nullptr) {
    CancelTieOrSlurInsertion();
    return sheetActions.GetCurrentSelectionMode();
  }
  // UpdatePreview and Place read the start index without testing it, so this check has to come
  // before both.
  if (!sheetActions.noteIndexOfConnectionStartWhenAddingConnection) {
    CancelTieOrSlurInsertion();
    return sheetActions.GetCurrentSelectionMode();
  }
  const GlobalNoteIndex start = *sheetActions.noteIndexOfConnectionStartWhenAddingConnection;
  PointerHitCalculator& hits = *sheetActions.pointerHitCalculator;
  auto& hit = hits.CalculatePointerHit(thisState, std::nullopt, sheetActions.tempPointerHit);
  const engine::Vector3 p = hit.WorldPosition;

  // hasHover means a note is under the pointer, changed that it differs from the last one
  // recorded, valid that it is also a possible end. Resting on the same note for a second pass
  // gives true, false, false, and UpdatePreview then leaves the preview alone.
  bool hasHover = false;
  bool changed = false;
  bool valid = false;
  GlobalNoteIndex hovered;
  if (MeasureObject* measure = hit.MeasureObj.get(); measure != nullptr && !hit.IsOverUI) {
    auto& hover = sheetActions.tempHoverData;
    measure->CalculateHoverData_Decorator(p, false, &hover);
    if (NoteObject* note = (*measure)[hover.NoteIndexInMeasure]) {
      hasHover = true;
      NoteObject* member = note;
      // A chord index of -1 or one past the members leaves the base note as the target.
      if (note->IsChord() && hover.IndexInChord >= 0 && static_cast<size_t>(hover.IndexInChord) < note->ChordNoteObjects.size()) {
        member = note->ChordNoteObjects[static_cast<size_t>(hover.IndexInChord)].get();
      }
      hovered = member->NoteIndex;
      changed = sheetActions.lastHoveredNoteIndexWhenAddingConnection != hovered;
      // Rests, other staves and notes of the start's own chord cannot be an end, so they show no
      // preview.
      valid = changed && !hovered.IsSameBaseNote(start) && !member->IsRest() &&
              hovered.StaffIndexInScore == start.StaffIndexInScore;
    }
  }
  // The preview follows a mouse; with other input the connection is still placed on release, just
  // without being shown first.
  if (PointerInput::InputMode() == InputMode::Mouse) UpdatePreview(hasHover, changed, valid, hovered);

  FigureLibraryActions& figures = *sheetActions.figureLibraryActions;
  DraggableMenuFigure* figure = figures.FigureToDrag() != nullptr ? figures.FigureToDrag() : figures.FigureToInsert();
  if (figure != nullptr) figure->transform().set_position({p.x, p.y, -1});
  sheetActions.DraggingPreviewSetPosition({p.x, p.y, -1}, p);

  if (hit.PointerHitType == SheetActionsUtils::PointerHitType::MenuFigure && PointerInput::Phase() == PointerPhase::Down) {
    hits.CalculatePointerHit(thisState, std::nullopt, sheetActions.tempPointerHit);
    pressedMenuFigureWhenAddingConnection = true;
  }
  // A release that ends a movement of the sheet is not taken as a choice of note.
  if (PointerInput::Phase() == PointerPhase::Up && !(sheetActions.sheetZoomAndDrag && sheetActions.sheetZoomAndDrag->IsSheetMoving())) {
    return Place(hasHover);
  }
  return State::None;
}

// Replaces, removes or keeps the preview according to the flags of this pass. It returns early
// when there is neither a new one to draw nor an old one to drop.
void TieOrSlurStates::UpdatePreview(bool hasHover, bool changed, bool valid, const GlobalNoteIndex& hovered) {
  const bool remove = temporaryTieOrSlurWhenAddingConnection && (!hasHover || changed);
  if (!valid && !remove) return;
  sheetActions.lastHoveredNoteIndexWhenAddingConnection = hasHover ? std::optional<GlobalNoteIndex>(hovered) : std::nullopt;
  // The dragged figure is hidden while a preview stands in for it and comes back when the preview
  // goes.
  SetDraggedFigureActive(!valid);
  if (remove) {
    // The collider is restored while the pieces are still held, since the next call gives them
    // back to the pool.
    SetLastPieceColliderEnabled(*temporaryTieOrSlurWhenAddingConnection, true);
    DeleteTemporaryTieOrSlur();
  }
  if (valid) {
    const GlobalNoteIndex start = *sheetActions.noteIndexOfConnectionStartWhenAddingConnection;
    // The user may pick the notes in either direction, but a connection runs in score order: a
    // start in measure 3 with a hover in measure 1 makes the hovered note first.
    const bool hoveredFirst = hovered.NoteIndexStruct().ComesBefore(start.NoteIndexStruct());
    GlobalNoteIndex first = hoveredFirst ? hovered : start;
    GlobalNoteIndex second = hoveredFirst ? start : hovered;
    const bool rhythmic = UseRhythmicSheet();
    if (rhythmic) {
      // On a rhythmic sheet the connection joins whole notes, so the chord member is dropped and
      // -1 addresses the base note.
      first.IndexInChord = -1;
      second.IndexInChord = -1;
    }
    ScoreObject& scoreObject = *sheetActions.scoreObject;
    NoteObject& from = scoreObject.GetNote(first);
    NoteObject& to = scoreObject.GetNote(second);
    // A note without a pitch never counts as equal, so the preview becomes a slur unless the sheet
    // is rhythmic.
    const bool samePitch = from.Note && to.Note && from.Note->Pitch && to.Note->Pitch && *from.Note->Pitch == *to.Note->Pitch;
    std::vector<engine::Ref<DecoratorObject>> pieces;
    if (rhythmic) {
      pieces = scoreObject.CreateTieOrSlurBetween(first.StaffIndexInScore, from, to, ScorePools::Ties);
    } else if (samePitch) {
      pieces = scoreObject.CreateTieOrSlurBetween(first.StaffIndexInScore, from, to, ScorePools::Ties,
                                                  NoteUtils::ToneToColor(from.Note->Pitch->Step));
    } else {
      pieces = scoreObject.CreateTieOrSlurBetween(first.StaffIndexInScore, from, to, ScorePools::Slurs);
    }
    SetLastPieceColliderEnabled(pieces, false);
    temporaryTieOrSlurWhenAddingConnection = std::move(pieces);
  }
  // Runs after the new preview is built, so pieces just given back can be taken again before the
  // unused ones are disabled.
  ScorePools::DisableUnusedTieAndSlurObjects();
}

// Ends the insertion when there is no hovered note or when a placement has been started. An
// unsuitable target returns None instead, so the start note is kept and the user can choose again.
State TieOrSlurStates::Place(bool hasHover) {
  if (!hasHover) return StopAddingConnection(false);
  const GlobalNoteIndex start = *sheetActions.noteIndexOfConnectionStartWhenAddingConnection;
  MeasureObject& measure = *sheetActions.tempPointerHit.MeasureObj;
  const auto& hover = sheetActions.tempHoverData;
  NoteObject* target = measure[hover.NoteIndexInMeasure];
  if (target == nullptr || target->IsRest()) return State::None;
  if (measure.StaffIndexInScore != start.StaffIndexInScore) {
    Notify("msg-cant-apply-on-different-staves", NotificationType::Error);
    return State::None;
  }
  // The chord index is left out of the comparison, so two members of one chord are refused as the
  // same note. The staves are already known to match.
  if (measure.MeasureIndex == start.MeasureIndex && hover.NoteIndexInMeasure == start.NoteIndexInMeasure) {
    Notify("msg-cant-apply-to-same-note", NotificationType::Error);
    return State::None;
  }
  const NoteIndex hoveredIndex(measure.MeasureIndex, hover.NoteIndexInMeasure, hover.IndexInChord);
  const NoteIndex startIndex = start.NoteIndexStruct();
  const bool hoveredFirst = hoveredIndex.ComesBefore(startIndex);
  const NoteIndex first = hoveredFirst ? hoveredIndex : startIndex;
  const NoteIndex second = hoveredFirst ? startIndex : hoveredIndex;
  const int staff = start.StaffIndexInScore;
  const Staff& model = *sheetActions.scoreObject->Score->AllStaves[static_cast<size_t>(staff)];
  const NotePtr endNote = model[hover.IndexInChord != -1 ? hoveredIndex : NoteIndex(hoveredIndex.MeasureIndex, hoveredIndex.NoteIndexInMeasure, -1)];
  // startNote and endNote follow the order in which the user picked them, while first and second
  // follow the score.
  const NotePtr startNote = model[startIndex];
  if (UseRhythmicSheet()) {
    RhythmicPlacement(*startNote, staff, first, second);
  } else {
    NormalPlacement(*startNote, *endNote, staff, first, second);
  }
  // Placement may still be waiting for a dialog here; the state ends anyway, and the dialog's
  // callbacks finish the work.
  return StopAddingConnection(true);
}

void TieOrSlurStates::NormalPlacement(const Note& startNote, const Note& endNote, int staff, const NoteIndex& first,
                                      const NoteIndex& second) {
  const Staff& model = *sheetActions.scoreObject->Score->AllStaves[static_cast<size_t>(staff)];
  const bool samePitch = startNote.Pitch && endNote.Pitch && *startNote.Pitch == *endNote.Pitch;
  // Equal pitches with notes between them could mean either kind, so the user decides. C E C
  // joined from first to last asks, C C becomes a tie at once, and C E becomes a slur.
  if (samePitch && !model.AreNotesConsecutiveInOrder(first, second)) {
    // The callbacks run after this method has returned, so they test this reference before
    // touching the controller, and they capture the staff and indexes by value.
    engine::Ref<SheetActions> alive(&sheetActions);
    ChoiceDialog::Create(
        Language::Get("question-tie-or-slur"), Language::Get("tie-short"), Language::Get("slur-short"),
        [this, alive, staff, first, second](bool isTie) {
          if (!alive) return;
          PlaceSlurOrTie(staff, first, second, isTie, true);
          RemovePreview();
        },
        Dialog::Action::Owned([this, alive] {
          if (alive) RemovePreview();
        }, nullptr));
    return;
  }
  PlaceSlurOrTie(staff, first, second, samePitch, true);
  RemovePreview();
}

// Places a tie directly if the pitches already agree; otherwise asks first, because the tie then
// rewrites the notes in the range.
void TieOrSlurStates::RhythmicPlacement(const Note& startNote, int staff, const NoteIndex& first, const NoteIndex& second) {
  Score& score = *sheetActions.scoreObject->Score;
  const Staff& model = *score.AllStaves[static_cast<size_t>(staff)];
  bool samePitches = true;
  for (const NoteIndex& index : model.IterateNotesBetween(first, second, false, true)) {
    const Note& note = *model[index];
    // A rest, a chord or a note without a pitch counts as a difference, so it leads to the
    // question as well.
    samePitches = samePitches && !note.IsRest && !note.IsChord() && note.Pitch && startNote.Pitch && *note.Pitch == *startNote.Pitch;
  }
  if (samePitches) {
    PlaceSlurOrTie(staff, first, second, true, true);
    RemovePreview();
    return;
  }
  engine::Ref<SheetActions> alive(&sheetActions);
  ConfirmationDialog::Create(
      Language::Get("question-rhythmic-tie-changes-pitch") + " " + Language::Get("question-continue"),
      Dialog::Action::Owned(
          [this, alive, staff, first, second] {
            if (!alive) return;
            ScoreObject& scoreObject = *sheetActions.scoreObject;
            Score& edited = *scoreObject.Score;
            Staff& target = *edited.AllStaves[static_cast<size_t>(staff)];
            // Cleared before the loop, since the measure changes recorded there have to reach the
            // Cleanup below.
            edited.ClearChanges();
            for (const NoteIndex& index : target.IterateNotesBetween(first, second, true, true)) {
              const Measure& measure = *target.Measures[static_cast<size_t>(index.MeasureIndex)];
              Note& note = *target[NoteIndex(index.MeasureIndex, index.NoteIndexInMeasure, -1)];
              // Each note in the range becomes a single sounding note on the middle pitch of its
              // own measure's clef: rests are filled and chord members dropped.
              note.Pitch = Pitch(measure.Clef.OctaveOfMiddleNote(), ClefTypeExtensions::ToneOfMiddleNote(measure.Clef.ClefType), 0);
              note.IsRest = false;
              note.ChordNotes.clear();
              target.Changes().AddMeasureChange(index.MeasureIndex, MeasureChangeType::Change);
            }
            // The chord members are gone, so the indexes fall back to -1. Passing false for the
            // last argument keeps PlaceSlurOrTie from clearing the changes recorded above and
            // leaves the one Cleanup to this callback.
            PlaceSlurOrTie(staff, NoteIndex(first.MeasureIndex, first.NoteIndexInMeasure, -1),
                           NoteIndex(second.MeasureIndex, second.NoteIndexInMeasure, -1), true, false);
            const auto selected = ScoreSelectionsExtensions::ToListOfLists(
                sheetActions.selections->Selections->IterateSelectedNoteIndexesIncludingNotesInChords());
            SheetStaticMethods::Cleanup(scoreObject, *sheetActions.selections,
                                        CleanupType::Reselect | CleanupType::Reload | CleanupType::ProcessAllTiesAndSlurs, &selected,
                                        sheetActions.selections->GetCursorNoteIndex());
            RemovePreview();
          },
          nullptr),
      Dialog::Action::Owned([this, alive] {
        // Declining removes the preview and leaves the pitches as they were.
        if (alive) RemovePreview();
      }, nullptr));
}

// Edits one staff and tells the user the outcome. With doFinishAction it is a complete edit that
// clears the old changes and cleans up; without it the caller does both. The two notes must
// already be in score order.
void TieOrSlurStates::PlaceSlurOrTie(int staff, const NoteIndex& first, const NoteIndex& second, bool isTie, bool doFinishAction) {
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  Score& score = *scoreObject.Score;
  if (doFinishAction) score.ClearChanges();
  Staff& model = *score.AllStaves[static_cast<size_t>(staff)];
  if (isTie) {
    model.PlaceTie(first, second);
  } else {
    model.PlaceSlur(first, second);
  }
  // The change record shows whether the staff accepted the connection; an empty one is reported as
  // a tie or slur that is already there.
  if (model.Changes().HasChanges()) {
    Notify(isTie ? "msg-tie-applied" : "msg-slur-applied", NotificationType::Info);
  } else {
    Notify(isTie ? "msg-notes-already-have-tie" : "msg-notes-already-have-slur", NotificationType::Error);
  }
  if (!doFinishAction) return;
  const auto selected =
      ScoreSelectionsExtensions::ToListOfLists(sheetActions.selections->Selections->IterateSelectedNoteIndexesIncludingNotesInChords());
  SheetStaticMethods::Cleanup(scoreObject, *sheetActions.selections, CleanupType::ReloadPitches | CleanupType::ProcessAllTiesAndSlurs,
                              &selected, sheetActions.selections->GetCursorNoteIndex());
  scoreObject.ReSkinSheet();
}

// Gives the pieces back to the pool they came from, judged by the type of the first one, and then
// forgets them, so a second call does nothing.
void TieOrSlurStates::DeleteTemporaryTieOrSlur() {
  if (!temporaryTieOrSlurWhenAddingConnection) return;
  auto& pieces = *temporaryTieOrSlurWhenAddingConnection;
  const bool isTie = !pieces.empty() && pieces.front() && pieces.front()->Type == DecoratorType::Tie;
  for (const auto& piece : pieces) ScorePools::Give(isTie ? ScorePools::Ties : ScorePools::Slurs, piece);
  temporaryTieOrSlurWhenAddingConnection.reset();
}

// Used once a placement is done or abandoned. Disabling has to follow the return to the pool, or
// the pieces would not yet count as unused.
void TieOrSlurStates::RemovePreview() {
  DeleteTemporaryTieOrSlur();
  ScorePools::DisableUnusedTieAndSlurObjects();
}

// Leaves the state but does not remove the preview itself, since an open dialog may still need it;
// placement and cancelling call RemovePreview for that.
State TieOrSlurStates::StopAddingConnection(bool placedSomething) {
  pressedMenuFigureWhenAddingConnection = false;
  HideInsertConnectionNotification(placedSomething);
  sheetActions.StopDrag();
  return sheetActions.GetCurrentSelectionMode();
}

// Gives up the insertion from any point, even without a start note or preview. Invalidating the
// original hit keeps the same press from being handled again as a press on its target.
void TieOrSlurStates::CancelTieOrSlurInsertion() {
  HideInsertConnectionNotification(false);
  RemovePreview();
  sheetActions.StopDrag();
  sheetActions.originalPointerHit.IsValid = false;
}

// The cancel notice appears when nothing was placed; the lasting insert notice and the start
// note's highlight are removed in both cases.
void TieOrSlurStates::HideInsertConnectionNotification(bool placedSomething) {
  if (!placedSomething) Notify("msg-cancelled-tie-slur-application", NotificationType::Info);
  NotificationSystem::HideNotify(PersistentNotificationIDs::InsertTieMode);
  sheetActions.selections->DeselectNoteWithGeneralHighlightWhenAddingConnection();
}

void TieOrSlurStates::GetUserActionsStateAsString(std::string& sb) const {
  sb += fmt::format("TieOrSlurStates.pressedMenuFigureWhenAddingConnection: {}\n",
                    pressedMenuFigureWhenAddingConnection ? "True" : "False");
}

}  // namespace melodeck
