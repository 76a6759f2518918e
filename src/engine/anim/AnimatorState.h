#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

// One state of a controller: a clip, a speed, its transitions and the behaviours it carries
// (made anew for every animator that uses the controller).
struct AnimatorState {
  using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

  explicit AnimatorState(std::string name_, std::shared_ptr<const AnimationClip> clip_ = nullptr)
      : name(std::move(name_)), clip(std::move(clip_)) {}

  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;
  std::vector<BehaviourFactory> behaviours;

  // Adds a behaviour of type T.
  template <class T>
  AnimatorState& AddBehaviour() {
    behaviours.emplace_back([] { return std::make_unique<T>(); });
    return *this;
  }
  AnimatorState& AddTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
  }
};

}  // namespace engine
