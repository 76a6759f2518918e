#pragma once

#include "editor/states/StateController.h"

namespace melodeck {

// Dragging the bracket of a first ending moves where the endings begin within their repeat
// section; a tap on an ending's bracket in Delete deletes the ending.
class RepeatEndingStates : public StateController {
 public:
  using StateController::StateController;

  State ProcessInput_PressingSheetRepeatEnding(State thisState);
  State ProcessState_DraggingRepeatEnding(State thisState);

  [[nodiscard]] int LastHoveredMeasureIndex() const { return lastHoveredMeasureIndex; }

 private:
  // Draws the measures the drag previewed on as the score has them.
  void RedrawPreviewedMeasures() const;

  int lastHoveredMeasureIndex = -1;
};

}  // namespace melodeck
