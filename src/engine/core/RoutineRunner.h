#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// The bookkeeping of one started routine: its stack of nested routines and what it waits for.
struct RoutineState {
  Ref<Component> owner;
  std::vector<Routine> stack;
  YieldValue wait;
  long long waitFrame = 0;
  float waitTime = 0.0f;
  float waitRealTime = 0.0f;
  bool finished = false;
  bool running = false;
};

// Resumes started routines in the frame phases that their waits belong to.
class RoutineRunner {
 public:
  enum class Phase { Update, EndOfFrame };

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  // Resumes every routine whose wait is over in this phase; `frame` is the loop's frame number.
  void Process(Phase phase, long long frame);
  void Clear();
  [[nodiscard]] size_t count() const { return states_.size(); }

 private:
  void Advance(RoutineState& state, long long frame);
  [[nodiscard]] static bool Ready(const RoutineState& state, Phase phase, long long frame);
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> states_;
  long long frame_ = 0;
};

}  // namespace engine
