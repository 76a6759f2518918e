/*
 * Runs coroutines on behalf of components. Each started routine becomes a RoutineState with a
 * stack of nested routines, the current wait and a finished flag. Start runs the first step at
 * once; after that, Process tests each wait with Ready and resumes through Advance. Stopping only
 * sets finished, and Compact later destroys the frames and removes the state from both the
 * runner's list and the owner's. The running flag keeps a stack from being cleared while one of
 * its routines executes.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/input/EngineService.h"
#include "engine/log/Debug.h"

namespace engine {

YieldValue::YieldValue(Routine&& nested) : kind_(Kind::Nested), nested_(std::make_shared<Routine>(std::move(nested))) {}
// A handle without a state becomes a one-frame wait, so Ready has no null handle to follow.
YieldValue::YieldValue(const RoutineHandle& handle)
    : kind_(handle.valid() ? Kind::Handle : Kind::NextFrame), handle_(handle.state()) {}

bool Routine::MoveNext() {
  if (done()) return false;
  handle_.resume();
  if (handle_.promise().error) {
    // The stored error is cleared as it is taken, so it is thrown only once.
    auto error = std::exchange(handle_.promise().error, nullptr);
    std::rethrow_exception(error);
  }
  return !handle_.done();
}

bool RoutineHandle::isDone() const { return !state_ || state_->finished; }

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->owner = owner;
  if (!routine.valid()) {
    state->finished = true;
    return RoutineHandle(state);
  }
  state->stack.push_back(std::move(routine));
  states_.push_back(state);
  if (owner != nullptr) {
    if (!owner->routineStates_) owner->routineStates_ = std::make_unique<std::vector<std::shared_ptr<RoutineState>>>();
    owner->routineStates_->push_back(state);
  }
  // The state is already in both lists, so a StopAll from within this first step reaches it. Its
  // wait is counted from the last processed frame.
  Advance(*state, frame_);
  return RoutineHandle(state);
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
  // Only a flag, so a routine may stop itself: its frame stays intact until the step returns.
  if (handle.state()) handle.state()->finished = true;
}

void RoutineRunner::StopAll(const Component* owner) {
  if (owner == nullptr || !owner->routineStates_) return;
  for (const auto& s : *owner->routineStates_) s->finished = true;
}

void RoutineRunner::Clear() {
  // The frames go too: a handle kept by what a frame holds would otherwise keep both alive.
  for (auto& s : states_) {
    s->finished = true;
    // Clearing a running stack would destroy the coroutine that is executing; finished makes
    // Advance leave after the step instead.
    if (!s->running) s->stack.clear();
    if (Component* owner = s->owner.get()) owner->routineStates_.reset();
  }
  states_.clear();
}

void RoutineRunner::Advance(RoutineState& state, long long frame) {
  state.running = true;
  while (!state.finished && !state.stack.empty()) {
    Routine& top = state.stack.back();
    bool more = false;
    try {
      more = top.MoveNext();
    } catch (...) {
      Debug::LogException(std::current_exception(), state.owner.get());
      state.finished = true;
      break;
    }
    if (state.finished) break;  // stopped from inside its own step
    if (!more) {
      // If A yielded B and B has ended, B is popped and the loop resumes A in the same frame.
      state.stack.pop_back();
      continue;  // the routine that yielded this one continues at once
    }
    YieldValue value = std::move(top.Current());
    if (value.kind() == YieldValue::Kind::Nested) {
      state.stack.push_back(std::move(*value.nested()));
      continue;  // a nested routine runs its first step at once
    }
    state.wait = std::move(value);
    // Frame and both clocks are recorded together, so Ready can measure whichever kind of wait
    // this is.
    state.waitFrame = frame;
    state.waitTime = EngineService::time();
    state.waitRealTime = EngineService::realtimeSinceStartup();
    state.running = false;
    return;
  }
  // Reached when the stack has run empty, the routine was stopped, or a step threw; in each case
  // it is over.
  state.running = false;
  state.finished = true;
}

bool RoutineRunner::Ready(const RoutineState& s, Phase phase, long long frame) {
  using K = YieldValue::Kind;
  const YieldValue& w = s.wait;
  // This phase resumes only end-of-frame waits and skips the frame test below, so a routine can
  // resume in the same frame in which it yielded.
  if (phase == Phase::EndOfFrame) return w.kind() == K::EndOfFrame;
  if (w.kind() == K::EndOfFrame) return false;
  if (frame <= s.waitFrame) return false;  // nothing resumes in the frame it yielded in
  switch (w.kind()) {
    case K::NextFrame:
    case K::Value:
    case K::Nested:
      return true;
    case K::Frames:
      // Yielded in frame 10, a wait of 3 frames ends in frame 13; a count of 0 is raised to 1 and
      // ends in frame 11.
      return frame >= s.waitFrame + std::max(1, w.frames());
    case K::Seconds:
      // The tolerance ends the wait even when the elapsed time falls short of the target by that
      // much.
      return EngineService::time() - s.waitTime >= w.seconds() - Time::Tolerance;
    case K::RealSeconds:
      return EngineService::realtimeSinceStartup() - s.waitRealTime >= w.seconds() - Time::Tolerance;
    case K::Instruction:
      return !w.instruction()->keepWaiting();
    case K::Handle:
      return w.handle()->finished;
    case K::EndOfFrame:
      return false;
  }
  return true;
}

void RoutineRunner::Process(Phase phase, long long frame) {
  frame_ = frame;
  // Routines started while processing are appended and first resume in a later pass.
  const size_t count = states_.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy of the pointer, because a step that starts another routine may reallocate states_.
    std::shared_ptr<RoutineState> s = states_[i];
    if (s->finished) continue;
    Component* owner = s->owner.get();
    // A routine without a living owner ends here, so one started with a null owner gets no steps
    // beyond those Start ran.
    if (owner == nullptr) {
      s->finished = true;
      continue;
    }
    // Skipped, not finished: the wait stays as it is and is tested again in a later pass.
    if (!owner->gameObject().activeInHierarchy()) continue;
    bool ready = false;
    try {
      ready = Ready(*s, phase, frame);
    } catch (...) {
      Debug::LogException(std::current_exception(), owner);
      s->finished = true;
      continue;
    }
    if (ready) Advance(*s, frame);
  }
  Compact();
}

void RoutineRunner::Compact() {
  std::erase_if(states_, [](const std::shared_ptr<RoutineState>& s) {
    // A finished state that is still running stays listed for a later pass.
    if (!s->finished || s->running) return false;
    s->stack.clear();
    if (Component* owner = s->owner.get(); owner != nullptr && owner->routineStates_) {
      auto& own = *owner->routineStates_;
      if (auto it = std::find(own.begin(), own.end(), s); it != own.end()) {
        *it = std::move(own.back());
        // The last element has taken the removed one's place, so removal moves a single element
        // and the owner's list keeps no order.
        own.pop_back();
      }
    }
    return true;
  });
}

}  // namespace engine
