#pragma once

#include "editor/states/StateController.h"

namespace melodeck {

// A tap on a part name opens the part-name dialog; a confirmed rename is one part change.
class PartObjectStates : public PressStateController {
 public:
  using PressStateController::PressStateController;

 protected:
  void PointerUp(State thisState) override;
};

}  // namespace melodeck
