/*
 * Turns a press on a repeat ending's bracket into a deletion on release or into a drag. The press
 * handler watches how far the pointer has travelled and, for an ending numbered 1, hands over to
 * the drag handler, which previews the hovered measure on each pass and commits on release.
 * lastHoveredMeasureIndex carries the destination between passes, so the press sets it before the
 * drag state is first processed. A drag that ends without a release redraws the previewed range
 * from the score instead of committing.
 */
#include "editor/states/RepeatEndingStates.h"

#include <algorithm>
#include <vector>

#include "editing/RepeatEndingActions.h"
#include "editor/FigureLibraryActions.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SoftHighlightController.h"
#include "framework/input/PointerInput.h"
#include "score/Score.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using State = StateController::State;

State RepeatEndingStates::ProcessInput_PressingSheetRepeatEnding(State thisState) {
  MeasureObject* measure = sheetActions.originalPointerHit.MeasureObj.get();
  if (measure == nullptr) return State::None;
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  switch (PointerInput::Phase()) {
    case PointerPhase::Up:
      if (thisState == State::Delete) RepeatEndingActions::Delete(measure->MeasureIndex, scoreObject, *sheetActions.selections);
      return State::None;
    case PointerPhase::Down:
    case PointerPhase::Pressed: {
      const engine::Vector3 pointer = sheetActions.pointerHitCalculator->CalculatePointerPositionInWorld();
      // Both sides are squared distances: with a threshold of 4, a travel of 2 units gives 4 and
      // starts the drag.
      if ((pointer - sheetActions.originalPointerHit.WorldPosition).sqrMagnitude() < sheetActions.moveDistToDrag()) return State::None;
      const Score& score = *scoreObject.Score;
      const auto& firstStaff = score.AllStaves.front()->Measures;
      const int index = measure->MeasureIndex;
      // The first staff answers for the whole score, and the bounds test has to come before the
      // indexing. A bracket with another number falls through, and its press is dropped.
      if (index >= 0 && static_cast<size_t>(index) < firstStaff.size() && firstStaff[static_cast<size_t>(index)]->RepeatEndingNumber == 1) {
        // Starting from the pressed measure gives a release that never hovered another one a valid
        // destination.
        lastHoveredMeasureIndex = index;
        RepeatEndingActions::OnStartDrag(index, scoreObject);
        PointerInput::SetCancelLongPress();
        sheetActions.softHighlightController->DeactivateSoftHighlight();
        sheetActions.figureLibraryActions->DeactivateFigureToInsert();
        sheetActions.doProcessStateAgain = true;
        return State::DraggingRepeatEnding;
      }
      sheetActions.originalPointerHit.IsValid = false;
      return sheetActions.GetCurrentSelectionMode();
    }
    default: return State::None;
  }
}

State RepeatEndingStates::ProcessState_DraggingRepeatEnding(State thisState) {
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  PointerHitCalculator& hits = *sheetActions.pointerHitCalculator;
  const engine::Vector3 pointer = hits.CalculatePointerPositionInWorld();
  auto* hit = &hits.CalculatePointerHit(thisState, pointer, sheetActions.tempPointerHit);
  // The second try shifts the point by the drag offset, so a pointer just off a measure can still
  // find one.
  if (!hit->MeasureObj) hit = &hits.CalculatePointerHit(thisState, pointer + RepeatEndingActions::OffsetDragRepeatEnding, sheetActions.tempPointerHit);
  if (hit->MeasureObj && !hit->IsOverUI) {
    // Over UI or outside the measures the index keeps its last value, so a release there commits
    // to the measure last previewed.
    lastHoveredMeasureIndex = hit->MeasureObj->MeasureIndex;
    RepeatEndingActions::OnDrag(lastHoveredMeasureIndex, scoreObject);
  }
  switch (PointerInput::Phase()) {
    case PointerPhase::Up:
      RepeatEndingActions::OnEndDrag(lastHoveredMeasureIndex, scoreObject, *sheetActions.selections);
      return sheetActions.GetCurrentSelectionMode();
    case PointerPhase::None:
      // Ended without a release: the preview goes, the endings stay where they were.
      RedrawPreviewedMeasures();
      return sheetActions.GetCurrentSelectionMode();
    default: return State::None;
  }
}

void RepeatEndingStates::RedrawPreviewedMeasures() const {
  if (!RepeatEndingActions::isDragValid) return;
  ScoreObject& scoreObject = *sheetActions.scoreObject;
  const Score& score = *scoreObject.Score;
  // The range may reach past the score: a maximum of 12 with 10 measures is cut to 9, the last
  // index.
  const int last = std::min(RepeatEndingActions::repeatEndingMax, static_cast<int>(score.AllStaves.front()->Measures.size()) - 1);
  std::vector<std::vector<MeasureChange>> changes(score.AllStaves.size());
  for (size_t s = 0; s < changes.size(); ++s) {
    // A hidden staff keeps its empty list, so positions in changes still match the staff indexes.
    if (!score.IsStaffVisible(static_cast<int>(s))) continue;
    for (int m = RepeatEndingActions::repeatEndingMin; m <= last; ++m) changes[s].emplace_back(m, MeasureChangeType::Change);
  }
  scoreObject.ReloadMeasures(changes);
  // Comes after the reload so that the selection is applied to the redrawn measures.
  sheetActions.selections->ReselectNotesAndMeasures();
}

}  // namespace melodeck
