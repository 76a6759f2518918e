#pragma once

#include <functional>
#include <utility>

namespace engine {

// A wait condition a routine can yield; polled once per frame until keepWaiting() is false.
class YieldInstruction {
 public:
  virtual ~YieldInstruction() = default;
  [[nodiscard]] virtual bool keepWaiting() = 0;
};

// Waits until the predicate is true.
class WaitUntil : public YieldInstruction {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  [[nodiscard]] bool keepWaiting() override { return !predicate_(); }

 private:
  std::function<bool()> predicate_;
};

// Waits while the predicate is true.
class WaitWhile : public YieldInstruction {
 public:
  explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  [[nodiscard]] bool keepWaiting() override { return predicate_(); }

 private:
  std::function<bool()> predicate_;
};

// Plain descriptions of waits; they hold no state, so one value can be yielded by any routine.
struct WaitForEndOfFrame {};
struct WaitFrames {
  int count = 1;
};
// Scaled game time, measured on EngineService's clock.
struct WaitForSeconds {
  float seconds = 0.0f;
};
// Real time, measured on EngineService's realtimeSinceStartup.
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};

}  // namespace engine
