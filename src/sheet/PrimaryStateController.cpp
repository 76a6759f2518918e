/*
 * Drives the faces by writing "StateIndex" as states are entered, updated and left. The first
 * entry into idle picks a variant at once; after a variant, idle plays its clip twice before it
 * picks the next.
 */
#include "sheet/PrimaryStateController.h"

#include <random>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"

namespace melodeck {

namespace {
std::mt19937& Random() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}
}  // namespace

void PrimaryStateController::SetRandomStateValue(engine::Animator& animator) {
  std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  int variant = static_cast<int>(static_cast<float>(numberStates) * uniform(Random()));
  // For example, 0.5 x 9 = 4.5 gives variant 4. Rounding can make the float distribution return
  // 1.0 itself, and the resulting 9 is brought back to 8.
  animator.SetInteger("StateIndex", variant < numberStates ? variant : numberStates - 1);
}

void PrimaryStateController::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (firstTime) SetRandomStateValue(animator);
  firstTime = false;
}

void PrimaryStateController::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int) {
  if (state.normalizedTime >= 2.0f) SetRandomStateValue(animator);
}

void PrimaryStateController::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  // No transition waits for 10, so the face stays in idle when a variant ends instead of repeating
  // that variant.
  animator.SetInteger("StateIndex", 10);
}

void SheetPlayerStateController::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  PrimaryStateController::SetRandomStateValue(animator);
}

}  // namespace melodeck
