#pragma once

#include "editor/states/StateController.h"

namespace melodeck {

// A tap on a clef opens the clef dialog; the confirmed clef goes to that measure of that staff.
class ClefStates : public PressStateController {
 public:
  using PressStateController::PressStateController;

 protected:
  void PointerUp(State thisState) override;
};

}  // namespace melodeck
