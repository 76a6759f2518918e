/*
 * Handles a repeat sign from press to release, either deleting its section or moving the sign by
 * dragging a highlighted copy. The press creates the copy, StartDrag stores the section bounds and
 * the grip offset, and each drag pass uses them to place the copy and judge the destination.
 * EndDrag applies a successful result or reports why it was refused. Both kinds of edit finish
 * through CommitKeepingSelection, and the copy lives in repeatSignHighlightObj until
 * DestroyHighlight removes it.
 */
#include "editor/states/RepeatSignStates.h"

#include <fmt/format.h>

#include <stdexcept>

#include "editing/NotificationSystem.h"
#include "editing/SheetStaticMethods.h"
#include "editor/FigureLibraryActions.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SoftHighlightController.h"
#include "engine/core/GameObject.h"
#include "framework/Language.h"
#include "framework/input/PointerInput.h"
#include "score/Score.h"
#include "sheet/DragRepeatSignState.h"
#include "sheet/MeasureObject.h"
#include "sheet/RepeatSignObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using State = StateController::State;

State RepeatSignStates::ProcessInput_PressingSheetRepeatSign(State thisState) {
  auto* sign = dynamic_cast<RepeatSignObject*>(sheetActions.originalPointerHit.ClickableSheetElement.get());
  if (sign == nullptr || !sheetActions.originalPointerHit.MeasureObj) return State::None;
  switch (PointerInput::Phase()) {
    case PointerPhase::Up:
    // A long press ends here as well, but Release deletes on Up alone, so holding the sign just
    // takes the highlight away.
    case PointerPhase::Long: Release(thisState); return State::None;
    case PointerPhase::Down:
    case PointerPhase::Pressed: {
      // Down and Pressed both arrive here on successive passes; the test keeps a press from
      // creating a second copy.
      if (!repeatSignHighlightObj) {
        SoftHighlightController& outline = *sheetActions.softHighlightController;
        // The previous outline goes before the copy is made, and the sign's own outline is set
        // afterwards; the other order would switch the new outline off again.
        outline.DeactivateSoftHighlight();
        repeatSignHighlightObj = sign->CreateHighlight(*sheetActions.scoreObject, sign->RepeatSignType);
        outline.ProcessSoftHighlight(sign);
      }
      const engine::Vector3 pointer = sheetActions.pointerHitCalculator->CalculatePointerPositionInWorld();
      if ((pointer - sheetActions.originalPointerHit.WorldPosition).sqrMagnitude() >= sheetActions.moveDistToDrag()) {
        return StartDrag(*sign);
      }
      return State::None;
    }
    default: return State::None;
  }
}

// Finishes an edit of the score while the user's selection and cursor survive it. Callers clear
// the score's changes and make their edit first.
void RepeatSignStates::CommitKeepingSelection() {
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  SelectionsController& selections = *sheetActions.selections;
  // Selection and cursor are read before Cleanup, because its DeselectAll step would leave nothing
  // to restore.
  const auto selected = ScoreSelectionsExtensions::ToListOfLists(selections.Selections->IterateSelectedNoteIndexesIncludingNotesInChords());
  const GlobalNoteIndex cursor = selections.GetCursorNoteIndex();
  SheetStaticMethods::Cleanup(scoreObject, selections, CleanupType::DeselectAll | CleanupType::Reload | CleanupType::Select, &selected,
                              cursor);
  // Sets the cursor again with KeepPivotAndRange, so the restored selection range is not collapsed
  // to the cursor.
  selections.ChangeCursorNoteIndex(cursor, std::nullopt, std::nullopt, BehaviourOptions::KeepPivotAndRange,
                                   SelectionRectOptions::None, CursorOptions::None);
}

void RepeatSignStates::Release(State thisState) {
  if (thisState == State::Delete && PointerInput::Phase() == PointerPhase::Up) {
    Score& score = *sheetActions.scoreObject->Score;
    // Emptying the change record first means that what it holds afterwards comes from this
    // deletion.
    score.ClearChanges();
    score.DeleteRepeatSections({sheetActions.originalPointerHit.MeasureObj->MeasureIndex});
    CommitKeepingSelection();
  }
  DestroyHighlight();
}

void RepeatSignStates::DestroyHighlight() {
  // Destroys the whole game object that carries the sign component; the reset then lets the next
  // press create a fresh copy.
  if (repeatSignHighlightObj) engine::Object::Destroy(&repeatSignHighlightObj->gameObject());
  repeatSignHighlightObj.reset();
}

State RepeatSignStates::StartDrag(const RepeatSignObject& sign) {
  const Score& score = *sheetActions.scoreObject->Score;
  // The bounds are worked out once, for the measure the sign stands in before the drag. The hover
  // test and the final move both rely on them, so the score must not change in between.
  score.CalculateSupportValuesForRepeatSign(sheetActions.originalPointerHit.MeasureObj->MeasureIndex, sign.RepeatSignType,
                                            repeatSignValues.PreviousRepeatSignMeasureIndex,
                                            repeatSignValues.NextRepeatSignMeasureIndex,
                                            repeatSignValues.RepeatSectionNumberMeasureIndex);
  // Keeps the grip point under the pointer: a sign at x 10 pressed at x 9.5 gives 0.5, which each
  // drag pass adds to the pointer position.
  sheetActions.dragOffset = sign.transform().position() - sheetActions.originalPointerHit.WorldPosition;
  PointerInput::SetCancelLongPress();
  sheetActions.softHighlightController->DeactivateSoftHighlight();
  sheetActions.figureLibraryActions->DeactivateFigureToInsert();
  sheetActions.DraggingPreviewSetEnabled(true);
  sheetActions.doProcessStateAgain = true;
  return State::DraggingRepeatSign;
}

State RepeatSignStates::ProcessState_DraggingRepeatSign(State thisState) {
  const auto* sign = dynamic_cast<const RepeatSignObject*>(sheetActions.originalPointerHit.ClickableSheetElement.get());
  // If the sign, its measure or the copy is gone, the drag cannot continue; the preview is taken
  // down and the score stays as it is.
  if (sign == nullptr || !repeatSignHighlightObj || !sheetActions.originalPointerHit.MeasureObj) {
    DestroyHighlight();
    sheetActions.DraggingPreviewSetEnabled(false);
    return sheetActions.GetCurrentSelectionMode();
  }
  const int signMeasure = sheetActions.originalPointerHit.MeasureObj->MeasureIndex;
  const engine::Vector3 dragged = sheetActions.pointerHitCalculator->CalculatePointerPositionInWorld() + sheetActions.dragOffset;
  auto& hit = sheetActions.pointerHitCalculator->CalculatePointerHit(thisState, dragged, sheetActions.tempPointerHit);
  RepeatSignObject& copy = *repeatSignHighlightObj;
  // These defaults stand when no measure is under the pointer, so a release there reaches EndDrag
  // as Nothing and moves no sign.
  DragRepeatSignState result = DragRepeatSignState::Nothing;
  int destination = -1;
  if (MeasureObject* measure = hit.MeasureObj.get(); measure != nullptr && !hit.IsOverUI) {
    auto& hover = sheetActions.tempHoverData;
    measure->CalculateHoverData_RepeatSign(dragged, copy.RepeatSignType, signMeasure, repeatSignValues.PreviousRepeatSignMeasureIndex,
                                           repeatSignValues.NextRepeatSignMeasureIndex,
                                           repeatSignValues.RepeatSectionNumberMeasureIndex, result, destination, &hover);
    // Over a measure the copy snaps to the position the hover test found; elsewhere it follows the
    // pointer freely.
    copy.transform().set_position(hover.WorldPosition);
  } else {
    copy.transform().set_position(dragged);
  }
  sheetActions.DraggingPreviewSetPosition(copy.transform().position(), dragged);
  switch (PointerInput::Phase()) {
    case PointerPhase::Up: return EndDrag(static_cast<int>(result), destination, copy);
    // The pointer ended without a release, so the copy goes and the last result is not applied.
    case PointerPhase::None:
      DestroyHighlight();
      sheetActions.DraggingPreviewSetEnabled(false);
      return sheetActions.GetCurrentSelectionMode();
    default: return State::None;
  }
}

// Takes the result as an integer and casts it back to choose between a notice, no action and the
// move. The sign passed in is the highlighted copy, so it must not be used after DestroyHighlight.
State RepeatSignStates::EndDrag(int result, int destination, const RepeatSignObject& sign) {
  const RepeatSignType type = sign.RepeatSignType;
  switch (static_cast<DragRepeatSignState>(result)) {
    case DragRepeatSignState::BeforeOrAfterCorrespondentSign:
      // An end sign is refused for landing before its start, a start sign for landing after its
      // end, hence the two texts.
      NotificationSystem::Notify(Language::Get(type == RepeatSignType::End ? "msg-cant-drag-repeat-end-before-start"
                                                                            : "msg-cant-drag-repeat-start-after-end"),
                                 NotificationType::Error, 5, -1);
      break;
    case DragRepeatSignState::OverlappingAnotherSection:
      NotificationSystem::Notify(Language::Get("msg-repeat-sign-cant-overlap-another-repeat-section"), NotificationType::Error, 5, -1);
      break;
    case DragRepeatSignState::Nothing: break;
    case DragRepeatSignState::Successful: {
      Score& score = *sheetActions.scoreObject->Score;
      score.ClearChanges();
      // The source is the measure of the original press, while destination comes from the last
      // hover test; the copy's position on screen plays no part.
      score.MoveRepeatSign(sheetActions.originalPointerHit.MeasureObj->MeasureIndex, destination, type,
                           repeatSignValues.PreviousRepeatSignMeasureIndex, repeatSignValues.NextRepeatSignMeasureIndex,
                           repeatSignValues.RepeatSectionNumberMeasureIndex);
      CommitKeepingSelection();
      break;
    }
    default: throw std::logic_error("CalculateFinalValuesForRepeatSign did not return any of DragRepeatSignStates states.");
  }
  // Refused, idle and successful drags all pass here, so none of them leaves the copy or the
  // preview behind.
  DestroyHighlight();
  sheetActions.DraggingPreviewSetEnabled(false);
  return sheetActions.GetCurrentSelectionMode();
}

void RepeatSignStates::GetUserActionsStateAsString(std::string& sb) const {
  // Without a copy the line is still written, with an empty name.
  sb += fmt::format("RepeatSignStates.repeatSignHighlightObj: {}\n", repeatSignHighlightObj ? repeatSignHighlightObj->gameObject().name() : "");
}

}  // namespace melodeck
