#pragma once

#include "editor/states/StateController.h"

namespace melodeck {

// A tap on a time signature opens the time dialog; the change covers the run of measures that share
// the tapped signature, up to the next change.
class TimeSignatureStates : public PressStateController {
 public:
  using PressStateController::PressStateController;

 protected:
  void PointerUp(State thisState) override;
};

}  // namespace melodeck
