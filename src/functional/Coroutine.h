#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "functional/CoroutineEndedException.h"

namespace melodeck::Functional {

// Whether a new Coroutine starts at once.
enum class CoroutineStart { Now, Later };

// A routine run on a component that can be paused, resumed and exited from outside, hands
// back the last value of type T it yielded, and keeps an error it raised for Result() instead of
// losing it. Copies share one state; a coroutine runs once.
template <class T>
class Coroutine {
 public:
  Coroutine(engine::Component* behaviour, engine::Routine method, CoroutineStart start = CoroutineStart::Now)
      : state_(std::make_shared<State>()), handle_(std::make_shared<engine::RoutineHandle>()) {
    state_->behaviour = behaviour;
    state_->method = std::move(method);
    if (start == CoroutineStart::Now) Run();
  }

  [[nodiscard]] static Coroutine Start(engine::Component* behaviour, engine::Routine method) {
    return Coroutine(behaviour, std::move(method), CoroutineStart::Now);
  }
  [[nodiscard]] static Coroutine Create(engine::Component* behaviour, engine::Routine method) {
    return Coroutine(behaviour, std::move(method), CoroutineStart::Later);
  }

  [[nodiscard]] bool IsRunning() const { return state_->isRunning; }
  [[nodiscard]] bool HasEnded() const { return state_->hasEnded; }

  // Starts the driver routine on the first call; resumes after Pause.
  void Run() {
    ThrowIfEnded();
    state_->isRunning = true;
    if (!state_->hasRun) {
      state_->hasRun = true;
      *handle_ = state_->behaviour->StartRoutine(Drive(state_));
    }
  }
  // Takes effect at the routine's next yield of a value that is not a T.
  void Pause() {
    ThrowIfEnded();
    state_->isRunning = false;
  }
  // Ends the coroutine; the driver stops at its next resumption.
  void Exit() { End(*state_); }

  // What another routine yields to wait until the driver has ended; invalid before the first Run.
  [[nodiscard]] engine::RoutineHandle Wait() const { return *handle_; }

  // The last T yielded (the default before that); raises the routine's error when it failed.
  [[nodiscard]] T Result() const {
    if (state_->exception) std::rethrow_exception(state_->exception);
    return state_->result;
  }

 private:
  struct State {
    bool isRunning = false;
    bool hasEnded = false;
    T result{};
    std::exception_ptr exception;
    engine::Routine method;
    engine::Ref<engine::Component> behaviour;
    bool hasRun = false;
  };

  static void End(State& s) {
    s.isRunning = false;
    s.hasEnded = true;
  }

  void ThrowIfEnded() const {
    if (state_->hasEnded) {
      throw CoroutineEndedException(
          "This coroutine has already completed or exited. To run the same coroutine again use a new Coroutine<T>.");
    }
  }

  static engine::Routine Drive(std::shared_ptr<State> s) {
    s->result = T{};
    s->exception = nullptr;
    for (;;) {
      bool more = false;
      try {
        more = s->method.MoveNext();
      } catch (...) {
        s->exception = std::current_exception();
      }
      if (s->exception || !more) {
        End(*s);
        co_return;
      }
      const engine::YieldValue& yielded = s->method.Current();
      if (const T* value = yielded.As<T>()) {
        s->result = *value;
        co_yield yielded;
      } else {
        while (!s->isRunning && !s->hasEnded) co_yield nullptr;
        if (s->hasEnded) co_return;
        co_yield s->method.Current();
      }
      if (s->hasEnded) co_return;
    }
  }

  // Shared with the driver routine.
  std::shared_ptr<State> state_;
  // Held by the wrappers only, so the driver (kept by its handle's state) does not keep itself.
  std::shared_ptr<engine::RoutineHandle> handle_;
};

}  // namespace melodeck::Functional
