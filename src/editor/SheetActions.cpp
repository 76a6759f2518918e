/*
 * Runs the editor's interaction as a state machine. Update hands currentState_ to ProcessState and
 * stores the state that comes back, with the matching cursor, underlay and Insert notice. Mode
 * states first serve the keyboard and then the press held in originalPointerHit, which
 * DispatchPress routes by the type of the pressed element; gesture states such as the drags go
 * straight to their own handler. The handlers are created in Start and work on this object, so
 * Start has to run before Update. ModeToggle records just the wanted mode, and currentState_
 * catches up in the next pass through a mode state.
 */
#include "editor/SheetActions.h"

#include <fmt/format.h>

#include <stdexcept>

#include "editing/NotificationSystem.h"
#include "editing/components/MouseCursorTexturizer.h"
#include "editing/contextmenu/ContextMenuActions.h"
#include "editing/PersistentNotificationIDs.h"
#include "editor/FigureLibraryActions.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActionsKeyboard.h"
#include "editor/SoftHighlightController.h"
#include "editor/states/GeneralStates.h"
#include "editor/states/BeamStates.h"
#include "editor/states/BpmStates.h"
#include "editor/states/ClefStates.h"
#include "editor/states/DecoratorStates.h"
#include "editor/states/KeySignatureStates.h"
#include "editor/states/MeasureStates.h"
#include "editor/states/MenuFigureStates.h"
#include "editor/states/NoteStates.h"
#include "editor/states/PartObjectStates.h"
#include "editor/states/PlayMarkerStates.h"
#include "editor/states/RepeatEndingStates.h"
#include "editor/states/RepeatSignStates.h"
#include "editor/states/SheetInfoStates.h"
#include "editor/states/TieOrSlurStates.h"
#include "editor/states/TimeSignatureStates.h"
#include "editor/states/TupletStates.h"
#include "editor/toolbar/ScrollRectWithCustomMouseButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "framework/Language.h"
#include "framework/input/InputContextComponent.h"
#include "framework/input/PointerInput.h"
#include "framework/ui/LensPreview.h"
#include "functional/CameraExtensions.h"
#include "player/SheetPlayer.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"

namespace melodeck {

using State = SheetActions::State;
using HitType = SheetActionsUtils::PointerHitType;

namespace {

// What a state shows: the picture laid under the sheet and the pointer's picture.
struct StateLook {
  UnderlaySpriteType underlay;
  PointerCursorType cursor;
};

// Indexed by state minus one.
constexpr StateLook kStateLooks[16] = {
    {UnderlaySpriteType::None, PointerCursorType::Normal},   {UnderlaySpriteType::Add, PointerCursorType::Add},
    {UnderlaySpriteType::None, PointerCursorType::Normal},   {UnderlaySpriteType::Add, PointerCursorType::Add},
    {UnderlaySpriteType::Delete, PointerCursorType::Delete}, {UnderlaySpriteType::Insert, PointerCursorType::Normal},
    {UnderlaySpriteType::None, PointerCursorType::Normal},   {UnderlaySpriteType::None, PointerCursorType::Normal},
    {UnderlaySpriteType::None, PointerCursorType::Normal},   {UnderlaySpriteType::None, PointerCursorType::Normal},
    {UnderlaySpriteType::None, PointerCursorType::Normal},   {UnderlaySpriteType::None, PointerCursorType::Normal},
    {UnderlaySpriteType::None, PointerCursorType::Normal},   {UnderlaySpriteType::None, PointerCursorType::Normal},
    {UnderlaySpriteType::None, PointerCursorType::Normal},   {UnderlaySpriteType::None, PointerCursorType::Normal},
};

// Relies on the modes standing side by side in the enumeration, from Select to Insert. A state
// placed between them would be processed as a mode.
bool IsMode(State s) { return s >= State::Select && s <= State::Insert; }

// An underlay is drawn 9-sliced over the whole view: its band keeps its width at any size.
std::shared_ptr<engine::Sprite> LoadUnderlaySprite(UnderlaySpriteType type) {
  // The enumerator's name is part of the resource path, so renaming an UnderlaySpriteType value
  // means renaming its texture too.
  const std::string path = std::string(SheetActions::kUnderlaySpritePrefix) + std::string(EnumName(type)) + " State";
  const std::shared_ptr<engine::Texture2D> texture = engine::Resources::LoadTexture(path);
  // A missing texture is not an error: the map then holds null, and the underlay gets no sprite in
  // that state.
  if (!texture) return nullptr;
  const float b = SheetActions::kUnderlayBorder;
  return engine::Sprite::Create(texture, {0.5f, 0.5f}, SheetActions::kUnderlayPixelsPerUnit, {b, b, b, b});
}

[[noreturn]] void ThrowUnknown(State s) { throw std::invalid_argument("Unknown State " + EnumName(s)); }

}  // namespace

// Constructor and destructor are defined here because destroying the owned handlers needs their
// full types, which the includes above supply.
SheetActions::SheetActions() = default;
SheetActions::~SheetActions() = default;

// Must run once, after the selections and the score object are assigned: both are dereferenced for
// the context menu actions, and the drag thresholds are multiplied in place, so a second run would
// shrink them again.
void SheetActions::Start() {
  noteStates = std::make_unique<NoteStates>(*this);
  beamStates = std::make_unique<BeamStates>(*this);
  measureStates = std::make_unique<MeasureStates>(*this);
  decoratorStates = std::make_unique<DecoratorStates>(*this);
  tieOrSlurStates = std::make_unique<TieOrSlurStates>(*this);
  repeatSignStates = std::make_unique<RepeatSignStates>(*this);
  repeatEndingStates = std::make_unique<RepeatEndingStates>(*this);
  playMarkerStates = std::make_unique<PlayMarkerStates>(*this);
  menuFigureStates = std::make_unique<MenuFigureStates>(*this);
  sheetInfoStates = std::make_unique<SheetInfoStates>(*this);
  clefStates = std::make_unique<ClefStates>(*this);
  bpmStates = std::make_unique<BpmStates>(*this);
  keySignatureStates = std::make_unique<KeySignatureStates>(*this);
  timeSignatureStates = std::make_unique<TimeSignatureStates>(*this);
  tupletStates = std::make_unique<TupletStates>(*this);
  partObjectStates = std::make_unique<PartObjectStates>(*this);
  nothingStates = std::make_unique<NothingStates>(*this);
  generalStates = std::make_unique<GeneralStates>(*this);
  contextMenuActions = std::make_unique<ContextMenuActions>(*selections, *scoreObject);
  keyboard = std::make_unique<SheetActionsKeyboard>(*this);

  currentState_ = State::Select;
  dragOffset = {};
  // Copied before the scaling below, so the library's scroll rectangle gets the unscaled distance.
  figuresLibraryMinDragDistance = distToCheckIfValidDragMenuNote_;
  if (figuresLibraryScrollRect) figuresLibraryScrollRect->SetMinDragDistanceToDrag(figuresLibraryMinDragDistance);
  // Both are compared with squared world distances.
  const float s = scoreObject.alive() ? scoreObject->transform().localScale().y : 1.0f;
  // The scale enters squared because the thresholds are squared distances. At a sheet scale of
  // 0.01 the factor is 0.0001: a threshold of 400 becomes 0.04, which is 0.2 world units or 20
  // sheet units.
  moveDistToDrag_ *= s * s;
  distToCheckIfValidDragMenuNote_ *= s * s;

  for (UnderlaySpriteType type : {UnderlaySpriteType::None, UnderlaySpriteType::Add, UnderlaySpriteType::Delete,
                                  UnderlaySpriteType::Insert}) {
    underlaySprites[type] = type == UnderlaySpriteType::None ? nullptr : LoadUnderlaySprite(type);
  }
  // Setting the type that is already current is ignored: the first call makes the second count.
  MouseCursorTexturizer::SetCursorType(PointerCursorType::Add, false, false);
  SetCursorAndUnderlay(currentState_);
  keyboard->RegisterKeyboardShortcuts();
}

void SheetActions::Update() {
  // While another input context has the focus, nothing is processed and the look is that of
  // Select. currentState_ is left as it is, so its look can be put back when the focus returns.
  // The flag makes both switches happen once instead of every frame.
  if (!inputContext.alive() || !inputContext->IsBeingProcessed()) {
    if (isInDefaultFocusDepth) {
      SetCursorAndUnderlay(State::Select);
      isInDefaultFocusDepth = false;
    }
    return;
  }
  if (!isInDefaultFocusDepth) {
    SetCursorAndUnderlay(currentState_);
    isInDefaultFocusDepth = true;
  }
  keyboard->CheckModeActivationsByKeyboard();
  do {
    // Cleared on each pass, so the loop repeats only if that pass asks for it. ProcessModeState
    // does so after a mode change: with Select current and Delete wanted, the first pass returns
    // Delete and the second already handles input in Delete, within the same frame.
    doProcessStateAgain = false;
    const State next = ProcessState(currentState_);
    // None means "stay as you are". A handler may also return the state it was given, so
    // OnStateChanged can see two equal states.
    if (next != State::None) {
      // Comes before the assignment because it needs the state being left.
      OnStateChanged(next, currentState_);
      currentState_ = next;
      SetCursorAndUnderlay(next);
    }
  } while (doProcessStateAgain);
}

State SheetActions::ProcessState(State t) {
  State result = State::None;
  if (IsMode(t)) {
    result = ProcessModeState(t);
  } else {
    switch (t) {
      case State::DraggingMenuNote: result = menuFigureStates->ProcessState_DraggingMenuNote(t); break;
      case State::DraggingMenuDecorator: result = menuFigureStates->ProcessState_DraggingMenuDecorator(t); break;
      case State::DraggingConnection: result = tieOrSlurStates->ProcessState_DraggingConnection(t); break;
      case State::DraggingSheetNote: result = noteStates->ProcessState_DraggingSheetNote(t); break;
      case State::DraggingRepeatSign: result = repeatSignStates->ProcessState_DraggingRepeatSign(t); break;
      case State::DraggingRepeatEnding: result = repeatEndingStates->ProcessState_DraggingRepeatEnding(t); break;
      case State::DraggingPlayMarker: result = playMarkerStates->ProcessState_DraggingPlayMarker(t); break;
      case State::PressingRightMouse: result = generalStates->ProcessState_PressingRightMouse(t); break;
      case State::ContextMenuOpen: result = generalStates->ProcessState_ContextMenuOpen(t); break;
      default: ThrowUnknown(t);
    }
  }
  // The press is dropped after the handler has run, so the handler can still read what was pressed
  // in the frame of the release.
  if (PointerInput::Phase() == PointerPhase::Up) originalPointerHit.IsValid = false;
  return result;
}

State SheetActions::ProcessModeState(State t) {
  // Shortcuts wait until no press is held, which keeps a key from changing the state in the middle
  // of a click.
  if (inputContext->IsBeingProcessed() && !originalPointerHit.IsValid) {
    keyboard->shortcutManager.CheckShortcuts();
    keyboard->SheetPlayKeyboardShortcuts();
    keyboard->SelectionKeyboardShortcuts();
    if (keyboard->IsRepeating()) {
      // Nothing else runs until the repeating action stops.
      if (softHighlightController->SoftHighlightIsActive()) softHighlightController->DeactivateSoftHighlight();
      return t;
    }
    keyboard->ChangePitchFromKeyboardShortcuts();
    const State byKey = keyboard->CheckStateChangingKeyboardShortcuts();
    // A state chosen by key takes precedence over the mode comparison and over the pointer input
    // below.
    if (byKey != State::None) return byKey;
  }
  const State mode = GetCurrentSelectionMode();
  // The wanted mode was changed from outside, by ModeToggle or through the stack. Moving there
  // first means that input is never handled under the old mode.
  if (t != mode) {
    doProcessStateAgain = true;
    return mode;
  }
  // Insert gets its own handler ahead of the general input; None from it lets the normal handling
  // go on.
  if (t == State::Insert) {
    const State inserted = menuFigureStates->ProcessState_Insert(State::Insert);
    if (inserted != State::None) return inserted;
  }
  if (!originalPointerHit.IsValid) return generalStates->ProcessInput_General(t);
  State result = DispatchPress(t);
  // The pointer is no longer down, yet the press is still marked valid. It is dropped here and the
  // mode restored, whatever the handler returned.
  if (PointerInput::Phase() == PointerPhase::None) {
    originalPointerHit.IsValid = false;
    result = GetCurrentSelectionMode();
  }
  return result;
}

// Goes by what was under the pointer when the press was recorded, not by what is there now. The
// switch has no default, so a compiler that warns about unhandled enumerators can point to a new
// type; a value outside them reaches the throw.
State SheetActions::DispatchPress(State t) {
  switch (originalPointerHit.PointerHitType) {
    case HitType::SheetNothing: return nothingStates->ProcessInput_PressingSheetNothing(t);
    case HitType::SheetMeasure: return measureStates->ProcessInput_PressingSheetMeasure(t);
    case HitType::SheetNote: return noteStates->ProcessInput_PressingSheetNote(t);
    case HitType::SheetBeam: return beamStates->ProcessInput_PressingSheetBeam(t);
    case HitType::SheetDecorator: return decoratorStates->ProcessInput_PressingSheetDecorator(t);
    case HitType::SheetRepeatSign: return repeatSignStates->ProcessInput_PressingSheetRepeatSign(t);
    case HitType::SheetRepeatEnding: return repeatEndingStates->ProcessInput_PressingSheetRepeatEnding(t);
    case HitType::MenuFigure: return menuFigureStates->ProcessInput_PressingMenuFigure(t);
    case HitType::ScoreInformation: return sheetInfoStates->ExecutePress(t);
    case HitType::SheetClef: return clefStates->ExecutePress(t);
    case HitType::KeySignature: return keySignatureStates->ExecutePress(t);
    case HitType::TimeSignature: return timeSignatureStates->ExecutePress(t);
    case HitType::Bpm: return bpmStates->ExecutePress(t);
    case HitType::Tuplet: return tupletStates->ExecutePress(t);
    case HitType::PlayStartEndMarker: return playMarkerStates->ProcessInput_PressingSheetPlayMarker(t);
    case HitType::PartObject: return partObjectStates->ExecutePress(t);
  }
  throw std::invalid_argument("Unknown PointerHitType " + EnumName(originalPointerHit.PointerHitType));
}

// The notice is shown and hidden under one persistent ID. Coming to Insert from the two right
// mouse states does not raise it.
void SheetActions::OnStateChanged(State newState, State oldState) {
  if (newState == State::Insert && oldState != State::PressingRightMouse && oldState != State::ContextMenuOpen) {
    NotificationSystem::NotifyPersistently(Language::Get("msg-insert-mode-active"), PersistentNotificationIDs::InsertionMode);
  } else if (newState != State::Insert && oldState == State::Insert) {
    NotificationSystem::HideNotify(PersistentNotificationIDs::InsertionMode);
  }
}

void SheetActions::SetCursorAndUnderlay(State state) {
  // States count from 1 and the table from 0: state 5 reads entry 4, the Delete underlay with the
  // Delete cursor. A new state needs its own entry and a higher limit here.
  const int index = static_cast<int>(state);
  if (index < 1 || index > 16) throw std::invalid_argument("State does not exist. Impossible to find suitable cursor.");
  const StateLook& look = kStateLooks[index - 1];
  // The sprite is replaced only when the underlay type differs, so moving between two states that
  // share a look leaves it alone.
  if (look.underlay != underlaySpriteType) {
    if (selectionModeUnderlay.alive()) {
      auto it = underlaySprites.find(look.underlay);
      selectionModeUnderlay->set_sprite(it != underlaySprites.end() ? it->second : nullptr);
    }
    underlaySpriteType = look.underlay;
  }
  MouseCursorTexturizer::SetCursorType(look.cursor, false, false);
}

// The top of the stack overrides the base mode for as long as the stack has entries.
State SheetActions::GetCurrentSelectionMode() const {
  return baseInteractionStateStack.empty() ? baseInteractionState : baseInteractionStateStack.back();
}

// Leaves currentState_ alone, so a gesture in progress can finish first. While the stack is not
// empty, the new base mode has no effect until the stack is emptied.
void SheetActions::ModeToggle(State state) {
  if (state != State::Insert) figureLibraryActions->StopInsert();
  baseInteractionState = state;
}

// Ends a tie or slur that is being drawn and nothing else; other drags continue. The state is
// changed here at once, with the same steps as in Update, instead of waiting for the next frame.
void SheetActions::StopMouseActions() {
  if (currentState_ != State::DraggingConnection) return;
  tieOrSlurStates->CancelTieOrSlurInsertion();
  const State mode = GetCurrentSelectionMode();
  OnStateChanged(mode, currentState_);
  currentState_ = mode;
  SetCursorAndUnderlay(mode);
}

void SheetActions::StopOngoingActions() {
  StopMouseActions();
  StopRepeatingAction();
}

// The keyboard takes ownership of the action. While it repeats, ProcessModeState returns before
// any pointer handling.
void SheetActions::SetRepeatingAction(std::unique_ptr<RepeatingAction> action) { keyboard->SetRepeatingAction(std::move(action)); }

void SheetActions::StopRepeatingAction() { keyboard->StopRepeatingAction(); }

// Resets what a drag has left behind but does not touch currentState_; the change of state is up
// to the caller.
void SheetActions::StopDrag() {
  dragOffset = {};
  figureLibraryActions->StopDrag();
  DraggingPreviewSetEnabled(false);
  noteIndexOfConnectionStartWhenAddingConnection.reset();
}

// The indices must name an existing note. An object without note data stays silent.
void SheetActions::PlayNote(const GlobalNoteIndex& noteIndex) {
  const NoteObject& note = scoreObject->GetNote(noteIndex.StaffIndexInScore, noteIndex.MeasureIndex, noteIndex.NoteIndexInMeasure);
  if (note.Note) sheetPlayer->PlayNote(*note.Note, noteIndex.StaffIndexInScore);
}

// Compares squared world distances, so moveDistToDrag_ must already have been scaled by Start. A
// press that has moved this far no longer counts as a click.
void SheetActions::InvalidatePointerHitOnMovedTooMuch() {
  const engine::Vector3 d = pointerHitCalculator->CalculatePointerPositionInWorld() - originalPointerHit.WorldPosition;
  if (d.sqrMagnitude() >= moveDistToDrag_) originalPointerHit.IsValid = false;
}

// True from the press on, before the pointer has moved. Beams, decorators and tuplets count as
// well when the hit calculator found their note.
bool SheetActions::IsDraggingMenuOrSheetItem() const {
  return originalPointerHit.IsValid && (originalPointerHit.DraggableMenuFigure.alive() || originalPointerHit.NoteObj.alive());
}

// Tells whether a drag may move the sheet itself. Without a held press it may; otherwise the press
// must have begun on empty sheet, a measure or the score information, as other elements handle the
// drag themselves.
bool SheetActions::IsPointerHittingAValidSheetDragTarget() const {
  if (!originalPointerHit.IsValid) return true;
  const HitType type = originalPointerHit.PointerHitType;
  return type == HitType::SheetNothing || type == HitType::SheetMeasure || type == HitType::ScoreInformation;
}

// Stricter than the drag test: a press on a measure does not qualify, and neither does anything in
// Insert.
bool SheetActions::IsPointerHittingAValidSheetDoubleClickZoomTarget() const {
  if (currentState_ == State::Insert) return false;
  return !originalPointerHit.IsValid || originalPointerHit.PointerHitType == HitType::SheetNothing;
}

void SheetActions::SetUnderlayScale(float scale) {
  // A scale of zero would cause a division by zero in the size below.
  if (!selectionModeUnderlay.alive() || scale <= 0) return;
  engine::Transform& t = selectionModeUnderlay->transform();
  const engine::Vector3 s = t.localScale();
  t.set_localScale({scale, scale, s.z});
  // The underlay fills the view of the camera it hangs under.
  if (auto* camera = t.parent() != nullptr ? t.parent()->gameObject().GetComponent<engine::Camera>() : nullptr) {
    // The size is divided by the scale so that the product still covers the view. With half sizes
    // of 960 by 540 and a scale of 2, the size becomes 960 by 540 and is drawn as 1920 by 1080,
    // while the sliced border appears twice as thick.
    const engine::Vector2 half = CameraExtensions::GetViewHalfSizeInPixels(*camera);
    selectionModeUnderlay->set_size({2 * half.x / scale, 2 * half.y / scale});
  }
}

// The preview belongs to touch input. In the other input modes even a call to switch it off does
// nothing.
void SheetActions::DraggingPreviewSetEnabled(bool enabled) {
  if (PointerInput::InputMode() != InputMode::Touch || !figureDraggingPreview.alive()) return;
  figureDraggingPreview->SetEnabled(enabled);
}

void SheetActions::DraggingPreviewSetPosition(engine::Vector3 viewPosition, engine::Vector3 imagePivotPosition) {
  if (PointerInput::InputMode() != InputMode::Touch || !figureDraggingPreview.alive()) return;
  figureDraggingPreview->SetPosition({viewPosition.x, viewPosition.y}, {imagePivotPosition.x, imagePivotPosition.y});
}

}  // namespace melodeck
