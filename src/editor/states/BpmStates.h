#pragma once

#include "editor/states/StateController.h"

namespace melodeck {

// A tap on a tempo mark opens the tempo dialog for that measure.
class BpmStates : public PressStateController {
 public:
  using PressStateController::PressStateController;

 protected:
  void PointerUp(State thisState) override;
};

}  // namespace melodeck
