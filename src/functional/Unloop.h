#pragma once

#include <stdexcept>

namespace melodeck {

// Raised when a guarded loop runs past its limit.
class LoopAvoidedException : public std::runtime_error {
 public:
  LoopAvoidedException() : std::runtime_error("LOOP AVOIDED") {}
};

// A guard against endless loops: each Increment counts one pass, and the pass after `max`
// raises LoopAvoidedException.
class Unloop {
 public:
  explicit Unloop(int max) : maxIterations(max) {}

  // True while the count is within the limit; throws past it.
  bool Increment() {
    ++iteration;
    if (iteration > maxIterations) throw LoopAvoidedException();
    return true;
  }
  Unloop& operator++() {
    Increment();
    return *this;
  }

  int iteration = 0;
  int maxIterations;
};

}  // namespace melodeck
