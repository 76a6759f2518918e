#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace melodeck {

// Whether the first run waits for the first interval.
enum class FirstAction { Immediate, Delayed };

// Runs an action now and then repeatedly at a fixed rate, as a held key or button does, until
// stopped or until its condition fails. Its routines run on `behaviour` and wait on
// EngineService's clock; disabling or destroying the behaviour ends them without onEndAction.
class RepeatingAction {
 public:
  static constexpr float DefaultFirstInterval = 0.5f;
  static constexpr float DefaultInterval = 0.05f;

  // A condition that is already false when the action is made stops it at once (running
  // onEndAction) and the action never runs.
  RepeatingAction(engine::Component& behaviour, std::function<void()> action, std::function<void()> onEndAction = {},
                  std::function<bool()> shouldRepeat = {}, FirstAction firstAction = FirstAction::Immediate,
                  float firstInterval = DefaultFirstInterval, float interval = DefaultInterval);
  RepeatingAction(const RepeatingAction&) = delete;
  RepeatingAction& operator=(const RepeatingAction&) = delete;

  // Stops the routines that were started, then runs onEndAction.
  void Stop();
  [[nodiscard]] bool stopped() const { return state_->stopped; }

 private:
  struct State {
    engine::Ref<engine::Component> behaviour;
    std::function<void()> action;
    std::function<void()> onEndAction;
    std::function<bool()> shouldRepeat;
    engine::RoutineHandle repeatActionRoutine;
    engine::RoutineHandle checkRepeatConditionRoutine;
    bool stopped = false;
  };
  static void Stop(const std::shared_ptr<State>& state);
  static engine::Routine Repeat(std::shared_ptr<State> state, bool delayFirstAction, float firstInterval, float interval);
  static engine::Routine CheckCondition(std::shared_ptr<State> state);

  std::shared_ptr<State> state_;
};

}  // namespace melodeck
