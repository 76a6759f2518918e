/*
 * Routes a press by pointer phase: a release runs PointerUp, holding checks the distance moved,
 * and other phases do nothing. The state never changes from here.
 */
#include "editor/states/StateController.h"

#include "editor/SheetActions.h"
#include "framework/input/PointerInput.h"

namespace melodeck {

StateController::State PressStateController::ExecutePress(State thisState) {
  switch (PointerInput::Phase()) {
    case PointerPhase::Up: PointerUp(thisState); break;
    case PointerPhase::Down:
    case PointerPhase::Pressed: sheetActions.InvalidatePointerHitOnMovedTooMuch(); break;
    case PointerPhase::None:
    case PointerPhase::Long:
    case PointerPhase::Cancel: break;
  }
  return State::None;
}

}  // namespace melodeck
