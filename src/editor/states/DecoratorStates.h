#pragma once

#include "editor/states/StateController.h"

namespace melodeck {

class DecoratorObject;

// A tap on an accidental, dot, tie or slur drawn on the sheet selects or deselects it, or deletes
// it in Delete. Decorators and notes are not selected together.
class DecoratorStates : public StateController {
 public:
  using StateController::StateController;

  State ProcessInput_PressingSheetDecorator(State thisState);

 private:
  void Tap(State thisState, DecoratorObject& decorator);
};

}  // namespace melodeck
