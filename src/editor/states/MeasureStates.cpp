/*
 * Turns a press on a measure into selection, range extension or deletion, depending on the current
 * mode. ProcessInput_PressingSheetMeasure sorts by pointer phase and hands a release to Tap and a
 * long touch to LongPress; it returns None throughout, so the work shows in the selection, the
 * score and the cursor instead of in a new state. Ranges are built from the measure's first and
 * last note and then widened against the selection pivot, which the later cursor change must
 * preserve.
 */
#include "editor/states/MeasureStates.h"

#include <algorithm>

#include "editing/SheetStaticMethods.h"
#include "editor/SheetActions.h"
#include "editor/SoftHighlightController.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "framework/input/PointerInput.h"
#include "score/Score.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using State = StateController::State;

GlobalNoteIndex MeasureStates::FirstNote(const MeasureObject& measure) {
  return {measure.StaffIndexInScore, measure.MeasureIndex, 0, -1};
}

GlobalNoteIndex MeasureStates::LastNote(const MeasureObject& measure) {
  // An empty measure gives index 0, the same as FirstNote, so the range never runs backwards. Four
  // note objects give 3.
  const int last = std::max(0, static_cast<int>(measure.NoteObjects.size()) - 1);
  return {measure.StaffIndexInScore, measure.MeasureIndex, last, -1};
}

State MeasureStates::ProcessInput_PressingSheetMeasure(State thisState) {
  MeasureObject* measure = sheetActions.originalPointerHit.MeasureObj.get();
  if (measure == nullptr) return State::None;
  switch (PointerInput::Phase()) {
    case PointerPhase::Up: Tap(thisState, *measure); break;
    case PointerPhase::Long:
      if (PointerInput::InputMode() == InputMode::Touch) LongPress(thisState, *measure);
      break;
    case PointerPhase::Down:
    // Checked while the press is down, so that a drag drops the press before its release can count
    // as a tap.
    case PointerPhase::Pressed: sheetActions.InvalidatePointerHitOnMovedTooMuch(); break;
    default: break;
  }
  return State::None;
}

void MeasureStates::MoveCursorToMeasure(const MeasureObject& measure) const {
  const GlobalNoteIndex first = FirstNote(measure);
  sheetActions.selections->ChangeCursorNoteIndex(
      first, first, NoteRange(measure.StaffIndexInScore, first.NoteIndexStruct(), LastNote(measure).NoteIndexStruct()),
      BehaviourOptions::None, SelectionRectOptions::ReportMeasures, CursorOptions::None);
}

// Adjusts all three arguments in place, using the pivot and the last selected range. Callers must
// pass the plain bounds of the measure and use the changed values afterwards, including the cursor
// target.
void MeasureStates::Widen(GlobalNoteIndex& first, GlobalNoteIndex& last, GlobalNoteIndex& cursorTarget) const {
  SelectionsController& selections = *sheetActions.selections;
  const GlobalNoteIndex pivot = selections.GetSelectionPivotNoteIndex(std::nullopt);
  SheetStaticMethods::UpdateSelectionRangeForBeamsAndMeasures(*sheetActions.scoreObject->Score, selections.GetLastSelectedRange(),
                                                              pivot, first, last, cursorTarget, false);
}

void MeasureStates::Tap(State thisState, MeasureObject& measure) {
  SelectionsController& selections = *sheetActions.selections;
  selections.DeselectAllDecorators();
  switch (thisState) {
    case State::Select:
    case State::SelectMore:
      // In SelectMore a tap toggles: a selected measure is deselected, another one is added. The
      // flag passed to SelectMeasure is true in Select alone. The cursor moves to the measure in
      // either case, even after a deselection.
      if (thisState == State::SelectMore &&
          selections.Selections->StaffAt(measure.StaffIndexInScore).IsMeasureSelected(measure.MeasureIndex)) {
        selections.DeselectMeasure(measure);
      } else {
        selections.SelectMeasure(measure, thisState == State::Select);
      }
      MoveCursorToMeasure(measure);
      break;
    case State::SelectRange:
    case State::SelectMoreRange: {
      GlobalNoteIndex first = FirstNote(measure);
      GlobalNoteIndex last = LastNote(measure);
      GlobalNoteIndex cursor = last;
      Widen(first, last, cursor);
      selections.SelectSuperRange(first, last, thisState == State::SelectRange);
      // KeepPivotAndRange leaves the pivot where the range began, so that the next tap extends
      // from the same starting point and not from this measure.
      selections.ChangeCursorNoteIndex(cursor, std::nullopt, std::nullopt, BehaviourOptions::KeepPivotAndRange,
                                       SelectionRectOptions::ReportMeasures, CursorOptions::None);
      break;
    }
    case State::Delete: {
      sheetActions.softHighlightController->DeactivateSoftHighlight();
      ScoreObject& scoreObject = *sheetActions.scoreObject;
      Score& score = *scoreObject.Score;
      // Staff and index are copied before the deletion, and nothing below reads the measure object
      // again, since the deletion and the reload may leave it without a measure to stand for.
      const int staff = measure.StaffIndexInScore;
      const int index = measure.MeasureIndex;
      // Earlier changes are cleared first, so that those recorded from here on belong to this
      // deletion.
      score.ClearChanges();
      score.DeleteMeasures({index});
      const int count = static_cast<int>(score.AllStaves[static_cast<size_t>(staff)]->Measures.size());
      // The count is taken after the deletion. Deleting index 4 of five measures leaves four, and
      // the clamp puts the cursor on 3; deleting index 1 keeps it at 1, now the measure that
      // followed. With no measures left it becomes 0.
      const GlobalNoteIndex cursor(staff, std::clamp(index, 0, std::max(0, count - 1)), 0, -1);
      SheetStaticMethods::Cleanup(scoreObject, selections, CleanupType::DeselectAll | CleanupType::Reload, nullptr, cursor);
      selections.ChangeCursorNoteIndex(cursor, cursor, std::nullopt, BehaviourOptions::None, SelectionRectOptions::None,
                                       CursorOptions::DontMove);
      break;
    }
    default: break;
  }
}

// In SelectMore a long press extends from the pivot to this measure. In the other modes it selects
// the measure alone and opens the toolbar's commands if there is a menu controller.
void MeasureStates::LongPress(State thisState, MeasureObject& measure) {
  SelectionsController& selections = *sheetActions.selections;
  if (thisState == State::SelectMore) {
    GlobalNoteIndex first = FirstNote(measure);
    GlobalNoteIndex last = LastNote(measure);
    GlobalNoteIndex cursor = last;
    Widen(first, last, cursor);
    const GlobalNoteIndex pivot = selections.GetSelectionPivotNoteIndex(std::nullopt);
    if (measure.StaffIndexInScore == pivot.StaffIndexInScore) {
      selections.SelectRange(first, last, false);
    } else {
      selections.SelectSuperRange(first, pivot, false);
    }
    // The press is used up here. A release that still reached Tap in SelectMore would find the
    // measure selected and deselect it again.
    sheetActions.originalPointerHit.IsValid = false;
    selections.ChangeCursorNoteIndex(cursor, std::nullopt, std::nullopt, BehaviourOptions::KeepPivotAndRange,
                                     SelectionRectOptions::ReportMeasures, CursorOptions::None);
    return;
  }
  selections.SelectMeasure(measure, true);
  MoveCursorToMeasure(measure);
  if (sheetActions.menuController) sheetActions.menuController->OpenContextMenu();
}

}  // namespace melodeck
