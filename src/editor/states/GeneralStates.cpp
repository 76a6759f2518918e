/*
 * Runs the editor while no left press is being handled, follows a right press from button down to
 * popup, and handles taps that land on nothing. Hover and press detection share the hit calculator
 * but write to different records: tempPointerHit is scratch, while originalPointerHit holds the
 * press that later states read. A right press moves from ProcessInput_General to
 * PressingRightMouse and, if it stays almost still, to ContextMenuOpen, which hands back to the
 * current selection mode. Setting doProcessStateAgain asks the state machine for another pass, so
 * that a press just recorded or passed on gets handled.
 */
#include "editor/states/GeneralStates.h"

#include <fmt/format.h>

#include "editor/FigureLibraryActions.h"
#include "editing/contextmenu/RightMouseContextMenu.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SoftHighlightController.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "framework/input/PointerInput.h"
#include "sheet/BeamObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using engine::EngineService;
using engine::KeyCode;
using HitType = SheetActionsUtils::PointerHitType;
using State = StateController::State;

namespace {

// The tag of the popup's objects.
const std::string& ContextMenuTag() {
  static const std::string tag = "Context Menu";
  return tag;
}

}  // namespace

// Writes its hit to tempPointerHit, so hovering never disturbs a recorded press. If the filter
// refuses the hit type, the highlight is left as it was; it is switched off here only when the
// input is not a mouse or the state does not allow hovering.
void GeneralStates::ProcessHover(State thisState) {
  SoftHighlightController& highlight = *sheetActions.softHighlightController;
  if (PointerInput::InputMode() == InputMode::Mouse && SheetActionsUtils::Utils::StateAllowsHover(thisState, hoverFilter_)) {
    auto& hit = sheetActions.pointerHitCalculator->CalculatePointerHit(thisState, std::nullopt, sheetActions.tempPointerHit);
    if (!hoverFilter_ || hoverFilter_(hit.PointerHitType)) highlight.ProcessSoftHighlight(hit.ClickableSheetElement.get());
  } else if (highlight.SoftHighlightIsActive()) {
    highlight.DeactivateSoftHighlight();
  }
}

State GeneralStates::ProcessInput_General(State thisState) {
  ProcessHover(thisState);
  // Escape is tested before the presses and returns at once, so a press that arrives in the same
  // frame is not recorded here. In Select there is no mode to leave, and the key falls through.
  if (EngineService::GetKeyDown(KeyCode::Escape) && sheetActions.GetCurrentSelectionMode() != State::Select) {
    sheetActions.ModeToggle(State::Select);
    return State::None;
  }
  if (PointerInput::Phase() == PointerPhase::Down) {
    // The press goes straight into originalPointerHit and None is returned: the extra pass works
    // from the recorded hit, not from a state chosen here.
    sheetActions.pointerHitCalculator->CalculatePointerHit(thisState, std::nullopt, sheetActions.originalPointerHit);
    sheetActions.doProcessStateAgain = true;
    return State::None;
  }
  // A right press over the interface (toolbar, figure library, panels) is not the sheet's.
  if (PointerInput::InputMode() == InputMode::Mouse && EngineService::GetMouseButtonDown(1) && !PointerInput::IsPointerOverUI(0)) {
    sheetActions.pointerHitCalculator->CalculatePointerHit(thisState, std::nullopt, sheetActions.tempPointerHit);
    // Distance and last position must be reset together. A total left over from an earlier right
    // press could cancel this one at once, and an old position would count the jump to the new one
    // as movement.
    distMovedThisRightClick_ = 0;
    pointerPositionLastFrame_ = PointerInput::GetPointerPosition(0);
    sheetActions.originalPointerHit.Copy(sheetActions.tempPointerHit);
    sheetActions.doProcessStateAgain = true;
    return State::PressingRightMouse;
  }
  return State::None;
}

// Decides between a click and a drag while the button is held, and does the work of the click on
// release. Each path that leaves this state with the button held marks the press invalid first.
State GeneralStates::ProcessState_PressingRightMouse(State) {
  auto& press = sheetActions.originalPointerHit;
  if (EngineService::GetMouseButton(1)) {
    const engine::Vector2 position = PointerInput::GetPointerPosition(0);
    // Adds the squared step of each frame, not the squared total distance, so speed matters. Ten
    // frames of 3 pixels add up to 90 and still count as a click, while two frames of 8 pixels add
    // up to 128 and cancel it.
    distMovedThisRightClick_ += (position - pointerPositionLastFrame_).sqrMagnitude();
    if (distMovedThisRightClick_ >= moveDistCancelRightClick) {
      // A right drag is the sheet's pan.
      press.IsValid = false;
      return sheetActions.GetCurrentSelectionMode();
    }
    pointerPositionLastFrame_ = position;
    return State::None;
  }
  // The press was dropped while the button was held (a primary release drops it): the release
  // goes back to the mode, so the machine does not wait for another right press.
  if (!press.IsValid) return sheetActions.GetCurrentSelectionMode();
  // The target must be selected before the press is invalidated and the popup shown, because the
  // selection is worked out from originalPointerHit and the popup opens over the result.
  SelectRightClickTarget();
  sheetActions.figureLibraryActions->DeactivateFigureToInsert();
  press.IsValid = false;
  sheetActions.softHighlightController->DeactivateSoftHighlight();
  // The state becomes ContextMenuOpen even without a living popup; ProcessState_ContextMenuOpen
  // then finds no open menu and returns to the mode.
  if (sheetActions.sheetContextMenu.alive()) {
    sheetActions.sheetContextMenu->Show(sheetActions.pointerHitCalculator->CalculatePointerPositionInUIWorld());
  }
  return State::ContextMenuOpen;
}

// Selects what the right press hit, unless it is already selected. That exception keeps a larger
// selection intact: a right click on one of five selected notes leaves all five for the popup to
// work on. Hit types without a case here leave the selection alone.
void GeneralStates::SelectRightClickTarget() {
  const auto& press = sheetActions.originalPointerHit;
  SelectionsController& selections = *sheetActions.selections;
  switch (press.PointerHitType) {
    case HitType::SheetNote: {
      NoteObject* note = press.NoteObj.get();
      if (note == nullptr || selections.Selections->IsNoteSelected(note->NoteIndex)) return;
      selections.DeselectAllDecorators();
      selections.SelectNote(note->NoteIndex, true);
      selections.ChangeCursorNoteIndex(note->NoteIndex, note->NoteIndex, std::nullopt, BehaviourOptions::None,
                                       SelectionRectOptions::ReportNotes, CursorOptions::None);
      return;
    }
    case HitType::SheetBeam: {
      auto* beam = dynamic_cast<BeamObject*>(press.ClickableSheetElement.get());
      MeasureObject* measure = press.MeasureObj.get();
      if (beam == nullptr || measure == nullptr) return;
      std::vector<NoteObject*> notes;
      // Range.Last is inclusive, so a beam from 2 to 4 collects notes 2, 3 and 4. The at() call
      // throws if the range no longer fits the measure's notes.
      for (int i = beam->Range.First; i <= beam->Range.Last; ++i) notes.push_back(measure->NoteObjects.at(static_cast<size_t>(i)).get());
      if (selections.AreNotesSelected(notes)) return;
      const int staff = measure->StaffIndexInScore;
      const NoteIndex first(measure->MeasureIndex, beam->Range.First, -1), last(measure->MeasureIndex, beam->Range.Last, -1);
      selections.DeselectAllDecorators();
      selections.SelectRange(GlobalNoteIndex(staff, first), GlobalNoteIndex(staff, last), true);
      selections.ChangeCursorNoteIndex(GlobalNoteIndex(staff, first), GlobalNoteIndex(staff, first), NoteRange(staff, first, last),
                                       BehaviourOptions::None, SelectionRectOptions::ReportNotes, CursorOptions::None);
      return;
    }
    case HitType::SheetMeasure: {
      MeasureObject* measure = press.MeasureObj.get();
      if (measure == nullptr) return;
      const int staff = measure->StaffIndexInScore;
      if (selections.Selections->StaffAt(staff).IsMeasureSelected(measure->MeasureIndex)) return;
      // The maximum keeps the index at 0 for a measure without notes; one with five notes gives 4.
      const int lastNote = std::max(0, static_cast<int>(measure->Measure->Notes.size()) - 1);
      const NoteIndex first(measure->MeasureIndex, 0, -1), last(measure->MeasureIndex, lastNote, -1);
      selections.DeselectAllDecorators();
      selections.SelectMeasure(*measure, true);
      selections.ChangeCursorNoteIndex(GlobalNoteIndex(staff, first), GlobalNoteIndex(staff, first), NoteRange(staff, first, last),
                                       BehaviourOptions::None, SelectionRectOptions::ReportMeasures, CursorOptions::None);
      return;
    }
    default: return;
  }
}

// Keeps the state for as long as the popup is open. Escape or a press outside closes it here, and
// the last check notices when it has closed by other means.
State GeneralStates::ProcessState_ContextMenuOpen(State) {
  RightMouseContextMenu* menu = sheetActions.sheetContextMenu.get();
  if (EngineService::GetKeyDown(KeyCode::Escape)) {
    if (menu != nullptr) menu->Hide();
    return sheetActions.GetCurrentSelectionMode();
  }
  const bool newPress = PointerInput::Phase() == PointerPhase::Down || EngineService::GetMouseButtonDown(1);
  if (newPress) {
    bool overMenu = false;
    if (PointerInput::IsPointerOverUI(0)) {
      // Being over the interface is not enough to count as inside the popup: the hovered object
      // must carry the popup's tag. A press on a toolbar therefore closes it as well.
      const auto hovered = sheetActions.pointerHitCalculator->CalculateHoveredUIObject();
      overMenu = hovered && hovered->gameObject->CompareTag(ContextMenuTag());
    }
    if (!overMenu) {
      if (menu != nullptr) menu->Hide();
      // The press that closes the popup is not swallowed. The extra pass lets the selection mode
      // see it, so one click both closes the popup and acts on the sheet.
      sheetActions.doProcessStateAgain = true;
      return sheetActions.GetCurrentSelectionMode();
    }
  }
  if (menu != nullptr && menu->IsContextMenuOpen()) return State::None;
  return sheetActions.GetCurrentSelectionMode();
}

// Appends one line for each value and leaves what is already in the string, so several controllers
// can write to the same one.
void GeneralStates::GetUserActionsStateAsString(std::string& sb) const {
  sb += fmt::format("GeneralStates.pointerPositionLastFrame: ({}, {})\n", pointerPositionLastFrame_.x, pointerPositionLastFrame_.y);
  sb += fmt::format("GeneralStates.distMovedThisRightClick: {}\n", distMovedThisRightClick_);
}

// Acts on a release that did not move, in Select and Insert alone; the other modes keep their
// selection. A press that began over the interface changes nothing.
State NothingStates::ProcessInput_PressingSheetNothing(State thisState) {
  if (PointerInput::Phase() != PointerPhase::Up || PointerInput::HasMoved()) return State::None;
  if (thisState != State::Select && thisState != State::Insert) return State::None;
  const bool overUI = sheetActions.originalPointerHit.IsOverUI;
  if (!overUI) {
    sheetActions.selections->DeselectAllNotes();
    sheetActions.selections->DeselectAllDecorators();
  }
  if (thisState == State::Insert && !overUI) {
    // The tool is stopped and the base state set back to Select before the mode is asked for, so
    // the answer is taken after Insert has ended.
    sheetActions.figureLibraryActions->StopInsert();
    sheetActions.baseInteractionState = State::Select;
    return sheetActions.GetCurrentSelectionMode();
  }
  return State::None;
}

}  // namespace melodeck
