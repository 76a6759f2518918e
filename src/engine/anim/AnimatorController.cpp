/*
 * Builds and looks up an animator's states by name; the index that StateIndex returns is also what
 * Animator uses to address its own behaviour lists.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

namespace engine {

AnimatorState& AnimatorController::AddState(AnimatorState state) {
  // StateIndex returns the first match, so a second state of the same name could not be reached by
  // name.
  if (StateIndex(state.name) >= 0) throw std::invalid_argument("Animator state '" + state.name + "' exists already");
  states_.push_back(std::move(state));
  return states_.back();
}

void AnimatorController::AddParameter(const std::string& name, int defaultValue) { parameters_[name] = defaultValue; }

void AnimatorController::AddAnyStateTransition(AnimatorTransition transition) { anyState_.push_back(std::move(transition)); }

void AnimatorController::SetDefaultState(const std::string& name) {
  int index = StateIndex(name);
  if (index < 0) throw std::invalid_argument("Animator state '" + name + "' does not exist");
  defaultState_ = index;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  int index = StateIndex(name);
  return index >= 0 ? &states_[static_cast<size_t>(index)] : nullptr;
}

// Searches in the order of adding, is case-sensitive, and gives -1 for an unknown name.
int AnimatorController::StateIndex(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
