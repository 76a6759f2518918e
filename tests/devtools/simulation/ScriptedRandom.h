/*
 * Makes random draws predictable in tests: floats come from a queue filled by the constructor or
 * by Push, while integers are fixed.
 */
#pragma once

#include <deque>

#include "functional/RandomSource.h"

// Hands out the given values in order, then 0.5; counts the draws.
class ScriptedRandom final : public melodeck::Functional::RandomSource {
 public:
  explicit ScriptedRandom(std::deque<float> values = {}) : values_(std::move(values)) {}
  // Returns the lower bound and leaves the queue untouched, though the draw still counts.
  int Range(int minInclusive, int) override {
    ++draws;
    return minInclusive;
  }
  float Value() override {
    ++draws;
    if (values_.empty()) return 0.5f;
    const float value = values_.front();
    values_.pop_front();
    return value;
  }
  void Push(float value) { values_.push_back(value); }
  int draws = 0;

 private:
  std::deque<float> values_;
};
