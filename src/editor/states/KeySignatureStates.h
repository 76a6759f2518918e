#pragma once

#include "editor/states/StateController.h"

namespace melodeck {

// A tap on a key signature opens the key dialog for that measure.
class KeySignatureStates : public PressStateController {
 public:
  using PressStateController::PressStateController;

 protected:
  void PointerUp(State thisState) override;
};

}  // namespace melodeck
