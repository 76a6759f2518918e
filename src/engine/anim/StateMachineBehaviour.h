#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Script attached to an animator state: told when the state is entered, on every animator
// update while it is current, and when it is left. Each animator has its own instances.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {}
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {}
};

}  // namespace engine
