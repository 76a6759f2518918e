#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimatorState.h"

namespace engine {

// An animator's states, integer parameters and transitions: built once, shared by animators.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

  // Adds a state; the first one added is the default state. The reference lasts until the next AddState.
  AnimatorState& AddState(AnimatorState state);
  void AddParameter(const std::string& name, int defaultValue = 0);
  // A transition taken from whichever state is current.
  void AddAnyStateTransition(AnimatorTransition transition);
  void SetDefaultState(const std::string& name);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::vector<AnimatorState>& states() const { return states_; }
  [[nodiscard]] const AnimatorState* FindState(const std::string& name) const;
  [[nodiscard]] int StateIndex(const std::string& name) const;
  [[nodiscard]] int defaultState() const { return defaultState_; }
  [[nodiscard]] const std::map<std::string, int>& parameters() const { return parameters_; }
  [[nodiscard]] const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }

 private:
  std::string name_;
  std::vector<AnimatorState> states_;
  std::map<std::string, int> parameters_;
  std::vector<AnimatorTransition> anyState_;
  int defaultState_ = 0;
};

}  // namespace engine
