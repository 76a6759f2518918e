#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/YieldValue.h"

namespace engine {

// A resumable step sequence written as a C++20 coroutine: `co_yield` a wait (nullptr for one
// frame, WaitFrames, WaitForSeconds, WaitForEndOfFrame, a YieldInstruction, another Routine to
// run nested, a RoutineHandle to wait for) or any value. Created suspended; MoveNext runs one step.
// Two rules: a coroutine lambda's captures live in the lambda object, not in the routine, so the
// lambda must outlive the routine; and GCC 12 destroys a lambda written inside a co_yield
// statement twice, so build waits that hold a capturing lambda before the co_yield (a test
// checks the sources for it).
class Routine {
 public:
  struct promise_type {
    YieldValue current;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(YieldValue value) {
      current = std::move(value);
      return {};
    }
    template <class T, class = std::enable_if_t<!std::is_convertible_v<T, YieldValue>>>
    std::suspend_always yield_value(T value) {
      current = YieldValue::Of(std::move(value));
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
  [[nodiscard]] bool done() const { return !handle_ || handle_.done(); }

  // Runs to the next yield. False when the routine has finished; rethrows what the body threw.
  bool MoveNext();
  // The value of the last yield.
  [[nodiscard]] YieldValue& Current() { return handle_.promise().current; }

 private:
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  std::coroutine_handle<promise_type> handle_;
};

// Refers to a started routine; yields as "wait until it has ended".
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  [[nodiscard]] bool valid() const { return static_cast<bool>(state_); }
  [[nodiscard]] bool isDone() const;
  [[nodiscard]] const std::shared_ptr<RoutineState>& state() const { return state_; }
  bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
