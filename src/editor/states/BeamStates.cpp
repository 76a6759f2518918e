/*
 * Turns a press on a beam into an action on the whole run of notes under it.
 * ProcessInput_PressingSheetBeam checks the press and then sends it to Tap, LongPress or StartDrag
 * by pointer phase and distance moved. First and Last translate the beam's range into score
 * positions, which the selection, cursor and deletion steps share. Range selection goes through
 * Widen, which reads the pivot and last range from the selection and so has to run before the
 * selection is changed. A drag is only prepared here: StartDrag sets up the shared sheetActions
 * and returns the state that carries it on.
 */
#include "editor/states/BeamStates.h"

#include <vector>

#include "editing/SheetStaticMethods.h"
#include "editor/FigureLibraryActions.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SoftHighlightController.h"
#include "editor/states/NoteStates.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "framework/input/PointerInput.h"
#include "score/Score.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/BeamObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using State = StateController::State;

// The beam supplies only note indexes, and staff and measure come from the pressed measure, which
// must not be null. A beam with range 2 to 5 in measure 7 of staff 0 starts at note 2 and ends at
// note 5 of that measure, both included.
GlobalNoteIndex BeamStates::First(const BeamObject& beam) const {
  const MeasureObject& measure = *sheetActions.originalPointerHit.MeasureObj;
  return {measure.StaffIndexInScore, measure.MeasureIndex, beam.Range.First, -1};
}

GlobalNoteIndex BeamStates::Last(const BeamObject& beam) const {
  const MeasureObject& measure = *sheetActions.originalPointerHit.MeasureObj;
  return {measure.StaffIndexInScore, measure.MeasureIndex, beam.Range.Last, -1};
}

State BeamStates::ProcessInput_PressingSheetBeam(State thisState) {
  const auto* beam = dynamic_cast<const BeamObject*>(sheetActions.originalPointerHit.ClickableSheetElement.get());
  // First and Last dereference the measure without a check of their own, so a press without one
  // stops here.
  if (beam == nullptr || !sheetActions.originalPointerHit.MeasureObj) return State::None;
  switch (PointerInput::Phase()) {
    case PointerPhase::Up: Tap(thisState, *beam); return State::None;
    case PointerPhase::Long:
      // Other input modes also end in State::None here, but without selecting anything.
      if (PointerInput::InputMode() == InputMode::Touch) LongPress(thisState, *beam);
      return State::None;
    case PointerPhase::Down:
    case PointerPhase::Pressed: {
      const engine::Vector3 pointer = sheetActions.pointerHitCalculator->CalculatePointerPositionInWorld();
      // The distance runs from where the press began, in world space. The left side is a squared
      // length, so the threshold has to be on the same squared scale.
      if ((pointer - sheetActions.originalPointerHit.WorldPosition).sqrMagnitude() >= sheetActions.moveDistToDrag()) {
        return StartDrag();
      }
      return State::None;
    }
    default: return State::None;
  }
}

void BeamStates::PlayNoteAt(const GlobalNoteIndex& index) const { sheetActions.PlayNote(index); }

// The cursor lands on the group's first note, while the range handed over with it spans the whole
// group.
void BeamStates::MoveCursorToGroup(const BeamObject& beam) const {
  const GlobalNoteIndex first = First(beam);
  sheetActions.selections->ChangeCursorNoteIndex(first, first,
                                                 NoteRange(first.StaffIndexInScore, first.NoteIndexStruct(), Last(beam).NoteIndexStruct()),
                                                 BehaviourOptions::None, SelectionRectOptions::ReportNotes, CursorOptions::None);
}

// All three arguments are both read and rewritten: callers pass the group's own ends and a
// starting cursor target, and get back the widened ones.
void BeamStates::Widen(GlobalNoteIndex& first, GlobalNoteIndex& last, GlobalNoteIndex& cursorTarget) const {
  SelectionsController& selections = *sheetActions.selections;
  const GlobalNoteIndex pivot = selections.GetSelectionPivotNoteIndex(std::nullopt);
  SheetStaticMethods::UpdateSelectionRangeForBeamsAndMeasures(*sheetActions.scoreObject->Score, selections.GetLastSelectedRange(),
                                                              pivot, first, last, cursorTarget, true);
}

void BeamStates::Tap(State thisState, const BeamObject& beam) {
  // Insert leaves before the decorators are deselected, so a tap on a beam changes nothing in that
  // state.
  if (thisState == State::Insert) return;
  SelectionsController& selections = *sheetActions.selections;
  selections.DeselectAllDecorators();
  const GlobalNoteIndex first = First(beam);
  const GlobalNoteIndex last = Last(beam);
  switch (thisState) {
    case State::Select:
      selections.SelectSuperRange(first, last, true);
      PlayNoteAt(last);
      MoveCursorToGroup(beam);
      break;
    case State::SelectMore: {
      bool anySelected = false;
      // One selected note is enough to make the tap a deselection of the whole group. For range 2
      // to 5 with only note 4 selected, the loop checks 2, 3 and 4, stops, and all four notes are
      // deselected.
      for (int i = beam.Range.First; i <= beam.Range.Last && !anySelected; ++i) {
        anySelected = selections.Selections->IsNoteSelected(GlobalNoteIndex(first.StaffIndexInScore, first.MeasureIndex, i, -1));
      }
      if (anySelected) {
        selections.DeselectRange(first, last);
      } else {
        selections.SelectSuperRange(first, last, false);
        PlayNoteAt(last);
      }
      MoveCursorToGroup(beam);
      break;
    }
    case State::SelectRange:
    case State::SelectMoreRange: {
      GlobalNoteIndex from = first;
      GlobalNoteIndex to = last;
      GlobalNoteIndex cursor = last;
      // Widening comes first because it depends on the pivot and range left by the previous
      // selection.
      Widen(from, to, cursor);
      selections.SelectSuperRange(from, to, thisState == State::SelectRange);
      // The pivot and range are kept, so a further range tap still extends from the same starting
      // note.
      selections.ChangeCursorNoteIndex(cursor, std::nullopt, std::nullopt, BehaviourOptions::KeepPivotAndRange,
                                       SelectionRectOptions::ReportNotes, CursorOptions::None);
      break;
    }
    case State::Delete: {
      ScoreObject& scoreObject = *sheetActions.scoreObject;
      Score& score = *scoreObject.Score;
      // Earlier changes are cleared so that the changed indexes calculated after the deletion
      // describe this deletion alone.
      score.ClearChanges();
      std::vector<NoteIndex> group;
      for (int i = beam.Range.First; i <= beam.Range.Last; ++i) group.emplace_back(first.MeasureIndex, i, -1);
      // When nothing could be deleted, the selection cleanup and the cursor move are skipped.
      if (!score.AllStaves[static_cast<size_t>(first.StaffIndexInScore)]->DeleteNotes(group)) return;
      const auto changed = score.CalculateLegacyChangedNoteIndexes();
      const auto& own = changed.at(static_cast<size_t>(first.StaffIndexInScore));
      // The cursor goes to the first changed note in the beam's own staff. If that staff reports
      // none, it stays at the position where the group began.
      const GlobalNoteIndex cursor = own.empty() ? first : GlobalNoteIndex(first.StaffIndexInScore, own.front());
      SheetStaticMethods::Cleanup(scoreObject, selections, CleanupType::DeselectAll | CleanupType::Reload | CleanupType::Select,
                                  &changed, cursor);
      selections.ChangeCursorNoteIndex(cursor, cursor, std::nullopt, BehaviourOptions::None, SelectionRectOptions::ReportNotes,
                                       CursorOptions::None);
      break;
    }
    default: break;
  }
}

void BeamStates::LongPress(State thisState, const BeamObject& beam) {
  SelectionsController& selections = *sheetActions.selections;
  GlobalNoteIndex first = First(beam);
  GlobalNoteIndex last = Last(beam);
  // In SelectMore a long press extends the selection from the pivot instead of starting a new one.
  // It also invalidates the press and returns before the context menu is reached.
  if (thisState == State::SelectMore) {
    GlobalNoteIndex cursor = last;
    Widen(first, last, cursor);
    sheetActions.originalPointerHit.IsValid = false;
    selections.SelectSuperRange(first, last, false);
    selections.ChangeCursorNoteIndex(cursor, std::nullopt, std::nullopt, BehaviourOptions::KeepPivotAndRange,
                                     SelectionRectOptions::ReportNotes, CursorOptions::None);
    return;
  }
  // A long press sounds the group's first note, whereas a tap sounds its last.
  PlayNoteAt(first);
  selections.SelectSuperRange(first, last, true);
  MoveCursorToGroup(beam);
  if (sheetActions.menuController) sheetActions.menuController->OpenContextMenu();
}

State BeamStates::StartDrag() {
  // With the rhythmic sheet in use a beam drag does not start; the press is invalidated, so it
  // does not go on to act as a tap.
  if (ScoreSettings::Active && ScoreSettings::Active->UseRhythmicSheet()) {
    sheetActions.originalPointerHit.IsValid = false;
    return State::None;
  }
  if (NoteObject* carrier = sheetActions.originalPointerHit.NoteObj.get()) {
    // The offset keeps the note from jumping to the pointer. With the note at height 5 and the
    // press at height 7 it is -2, which added to the pointer's position gives the note's own
    // place.
    sheetActions.dragOffset = carrier->transform().position() - sheetActions.originalPointerHit.WorldPosition;
  }
  // The pending long press is cancelled first, so that holding the pointer still during the drag
  // does not select the group and open the menu.
  PointerInput::SetCancelLongPress();
  sheetActions.softHighlightController->DeactivateSoftHighlight();
  sheetActions.figureLibraryActions->DeactivateFigureToInsert();
  sheetActions.noteStates->BeginPitchDrag();
  sheetActions.DraggingPreviewSetEnabled(true);
  // Asks for another pass, so that the returned dragging state can act on the current input
  // without waiting for the next.
  sheetActions.doProcessStateAgain = true;
  return State::DraggingSheetNote;
}

}  // namespace melodeck
