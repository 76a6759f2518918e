#pragma once

#include <functional>
#include <string>

#include "editor/states/StateController.h"
#include "engine/math/Vector2.h"

namespace melodeck {

// The modes while no press is pending: the hover outline under the mouse, Escape out of a mode,
// the start of every press, and the right-click path, which selects what a right press that does
// not move was on and opens the editing popup.
class GeneralStates : public StateController {
 public:
  // Squared screen pixels, summed over the frames of a right press, that cancel it.
  static constexpr float moveDistCancelRightClick = 100;

  using StateController::StateController;

  State ProcessInput_General(State thisState);
  State ProcessState_PressingRightMouse(State thisState);
  State ProcessState_ContextMenuOpen(State thisState);
  void GetUserActionsStateAsString(std::string& sb) const;

  [[nodiscard]] engine::Vector2 PointerPositionLastFrame() const { return pointerPositionLastFrame_; }
  [[nodiscard]] float DistMovedThisRightClick() const { return distMovedThisRightClick_; }

 private:
  void ProcessHover(State thisState);
  void SelectRightClickTarget();

  engine::Vector2 pointerPositionLastFrame_;
  float distMovedThisRightClick_ = 0;
  std::function<bool(SheetActionsUtils::PointerHitType)> hoverFilter_;
};

// A tap on empty sheet space: clears the selection, and in Insert leaves the Insert tool.
class NothingStates : public StateController {
 public:
  using StateController::StateController;
  State ProcessInput_PressingSheetNothing(State thisState);
};

}  // namespace melodeck
