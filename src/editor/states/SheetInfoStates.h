#pragma once

#include "editor/states/StateController.h"

namespace melodeck {

// A tap on the title block opens the score information; a confirmed change of title, author or colour
// marks the score unsaved without an undo step.
class SheetInfoStates : public PressStateController {
 public:
  using PressStateController::PressStateController;

 protected:
  void PointerUp(State thisState) override;
};

}  // namespace melodeck
