#pragma once

#include <string>

namespace engine {

// A test of an integer parameter that a transition needs.
struct AnimatorCondition {
  enum class Mode { Equals, NotEqual, Greater, Less };
  std::string parameter;
  Mode mode = Mode::Equals;
  int threshold = 0;

  [[nodiscard]] bool Holds(int value) const {
    switch (mode) {
      case Mode::Equals: return value == threshold;
      case Mode::NotEqual: return value != threshold;
      case Mode::Greater: return value > threshold;
      case Mode::Less: return value < threshold;
    }
    return false;
  }
};

}  // namespace engine
