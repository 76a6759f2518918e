#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <utility>

#include "functional/SeqSource.h"

namespace melodeck::Functional::detail {

// start, start + step, ... while below `limit`. Counted in 64 bits, so values near the 32-bit
// limits end cleanly; a step of 0 or less yields nothing.
template <class T>
class RangeSource final : public RecordedSource<RangeSource<T>, T> {
 public:
  RangeSource(int64_t start, int64_t limit, int64_t step) : start_(start), limit_(limit), step_(step) {}

  class Enumeration final : public StepEnumerator<Enumeration, T> {
   public:
    // Each enumeration counts its own copy; a step of 0 or less ends at the first advance.
    explicit Enumeration(std::shared_ptr<const RangeSource> s)
        : value_(s->start_ - s->step_), limit_(s->step_ > 0 ? s->limit_ : INT64_MIN), step_(s->step_) {}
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

// `val`, `count` times, or without end when there is no count.
template <class T>
class RepeatSource final : public RecordedSource<RepeatSource<T>, T> {
 public:
  RepeatSource(T value, bool endless, int count) : value_(std::move(value)), endless_(endless), count_(count) {}

  class Enumeration final : public StepEnumerator<Enumeration, T> {
   public:
    explicit Enumeration(std::shared_ptr<const RepeatSource> s) : s_(std::move(s)), remaining_(s_->count_) {}
    const T* Step() {
      if (!s_->endless_) {
        if (remaining_ <= 0) return nullptr;
        --remaining_;
      }
      return &s_->value_;
    }
    void ReleaseSources() {}

   private:
    std::shared_ptr<const RepeatSource> s_;
    int remaining_;
  };

 private:
  T value_;
  bool endless_;
  int count_;
};

}  // namespace melodeck::Functional::detail
