#pragma once

#include "engine/anim/StateMachineBehaviour.h"

namespace melodeck {

// On the faces' idle state: picks one of nine random variants, so faces do not move in step.
class PrimaryStateController : public engine::StateMachineBehaviour {
 public:
  static constexpr int numberStates = 9;
  bool firstTime = true;

  // "StateIndex" = the integer part of 9 x a uniform value in [0, 1).
  static void SetRandomStateValue(engine::Animator& animator);

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

// On the state a face plays while its note sounds.
class SheetPlayerStateController : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

}  // namespace melodeck
