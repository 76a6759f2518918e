#pragma once

#include "sheet/SheetActionsUtils.h"

namespace melodeck {

class SheetActions;

// Base of the per-target interaction controllers. Each operation takes the state being processed
// and answers the next state, None for no change; a controller reaches the score, the selections,
// the player and the rest of the scene only through the machine's fields.
class StateController {
 public:
  using State = SheetActionsUtils::State;

  explicit StateController(SheetActions& actions) : sheetActions(actions) {}
  virtual ~StateController() = default;
  StateController(const StateController&) = delete;
  StateController& operator=(const StateController&) = delete;

 protected:
  SheetActions& sheetActions;
};

// A target that acts on the release of a tap, in whatever mode, as long as the pointer did not
// move as far as a drag while held.
class PressStateController : public StateController {
 public:
  using StateController::StateController;
  virtual State ExecutePress(State thisState);

 protected:
  virtual void PointerUp(State thisState) = 0;
};

// A press target that can also be dragged.
class PressAndDragStateController : public PressStateController {
 public:
  using PressStateController::PressStateController;
  virtual State ExecuteDrag(State thisState) = 0;
};

}  // namespace melodeck
