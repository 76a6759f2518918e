#pragma once

#include "editor/states/StateController.h"
#include "score/TupletType.h"

namespace melodeck {

// A tap on a tuplet mark opens the tuplet dialog; another tuplet type turns the group into one note of
// the group's length and divides that anew.
class TupletStates : public PressStateController {
 public:
  using PressStateController::PressStateController;

 protected:
  void PointerUp(State thisState) override;

 private:
  void ChangeTuplet(int staffIndex, int measureIndex, int noteIndex, TupletType tupletType);
};

}  // namespace melodeck
