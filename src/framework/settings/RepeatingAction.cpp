/*
 * Drives a repeated action with up to two routines on the given component: one runs the action at
 * intervals, the other watches the optional condition. Both share one State with the object, and
 * either the owner or the watcher ends the repetition through the same static Stop.
 */
#include "framework/settings/RepeatingAction.h"

#include "engine/input/EngineService.h"

namespace melodeck {

using engine::EngineService;

RepeatingAction::RepeatingAction(engine::Component& behaviour, std::function<void()> action, std::function<void()> onEndAction,
                                 std::function<bool()> shouldRepeat, FirstAction firstAction, float firstInterval,
                                 float interval)
    : state_(std::make_shared<State>()) {
  state_->behaviour = &behaviour;
  state_->action = std::move(action);
  state_->onEndAction = std::move(onEndAction);
  state_->shouldRepeat = std::move(shouldRepeat);
  if (state_->shouldRepeat) state_->checkRepeatConditionRoutine = behaviour.StartRoutine(CheckCondition(state_));
  // The watcher's first check may already have stopped everything; without this return the action
  // would still start after onEndAction.
  if (state_->stopped) return;
  state_->repeatActionRoutine =
      behaviour.StartRoutine(Repeat(state_, firstAction == FirstAction::Delayed, firstInterval, interval));
}

void RepeatingAction::Stop() { Stop(state_); }

void RepeatingAction::Stop(const std::shared_ptr<State>& state) {
  state->stopped = true;
  // If the condition fails during construction, neither handle has been stored yet, so only
  // onEndAction runs.
  if (engine::Component* b = state->behaviour.get()) {
    if (state->checkRepeatConditionRoutine.valid()) b->StopRoutine(state->checkRepeatConditionRoutine);
    if (state->repeatActionRoutine.valid()) b->StopRoutine(state->repeatActionRoutine);
  }
  if (state->onEndAction) state->onEndAction();
}

// With the default intervals an immediate action runs at about 0, 0.5, 0.55 and 0.6 seconds; a
// delayed one skips the run at 0. Taking the state by value keeps it alive after the
// RepeatingAction object is gone.
engine::Routine RepeatingAction::Repeat(std::shared_ptr<State> state, bool delayFirstAction, float firstInterval,
                                        float interval) {
  if (!delayFirstAction && state->action) state->action();
  co_yield EngineService::Wait(firstInterval);
  while (true) {
    if (state->action) state->action();
    co_yield EngineService::Wait(interval);
  }
}

engine::Routine RepeatingAction::CheckCondition(std::shared_ptr<State> state) {
  while (true) {
    if (!state->shouldRepeat()) {
      Stop(state);
      co_return;
    }
    co_yield nullptr;
  }
}

}  // namespace melodeck
