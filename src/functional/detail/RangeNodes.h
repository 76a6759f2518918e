#pragma once

#include <climits>
#include <cstdint>
#include <utility>

#include "functional/Enumerator.h"
#include "functional/detail/NodeBase.h"

namespace melodeck::Functional::detail {

// start, start + step, ... while below `limit`. Counted in 64 bits, so values near the 32-bit
// limits end cleanly; a step of 0 or less yields nothing.
template <class T>
class RangeNode : public NodeBase<T> {
 public:
  RangeNode(int64_t start, int64_t limit, int64_t step) : start_(start), limit_(limit), step_(step) {}

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    // Each enumeration counts its own copy; a step of 0 or less ends at the first advance.
    explicit Enumeration(const RangeNode& n)
        : value_(n.start_ - n.step_), limit_(n.step_ > 0 ? n.limit_ : INT64_MIN), step_(n.step_) {}
    const T* Step() {
      value_ += step_;
      if (value_ >= limit_) return nullptr;
      current_ = static_cast<T>(value_);
      return &current_;
    }
    void ReleaseSources() {}

   private:
    int64_t value_;
    int64_t limit_;
    int64_t step_;
    T current_{};
  };

 private:
  int64_t start_;
  int64_t limit_;
  int64_t step_;
};

enum class Repetition { Counted, Endless };

// `val`, `count` times, or without end; the recorded value itself each time.
template <class T>
class RepeatNode : public NodeBase<T> {
 public:
  RepeatNode(T value, Repetition repetition, int count) : value_(std::move(value)), repetition_(repetition), count_(count) {}

  class Enumeration : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(const RepeatNode& n) : n_(&n), remaining_(n.count_) {}
    const T* Step() {
      if (n_->repetition_ == Repetition::Counted) {
        if (remaining_ <= 0) return nullptr;
        --remaining_;
      }
      return &n_->value_;
    }
    void ReleaseSources() {}

   private:
    const RepeatNode* n_;
    int remaining_;
  };

 private:
  T value_;
  Repetition repetition_;
  int count_;
};

}  // namespace melodeck::Functional::detail
