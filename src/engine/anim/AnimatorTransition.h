#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine {

// A change to `destination` when every condition holds and, with an exit time, once the source
// state's normalized time has reached it. Transitions are immediate (frame clips do not blend).
struct AnimatorTransition {
  explicit AnimatorTransition(std::string destination_, std::vector<AnimatorCondition> conditions_ = {},
                              std::optional<float> exitTime_ = std::nullopt)
      : destination(std::move(destination_)), conditions(std::move(conditions_)), exitTime(exitTime_) {}

  std::string destination;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;
  // For transitions from any state: whether it may restart the state it leads to.
  bool canTransitionToSelf = false;
};

}  // namespace engine
