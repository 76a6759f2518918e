#pragma once

namespace melodeck {

class FloatExtensions {
 public:
  // Maps `value` from [oldMin, oldMax] onto [newMin, newMax], not clamped; equal old bounds give
  // an infinite or not-a-number result.
  [[nodiscard]] static float Remap(float value, float oldMin, float oldMax, float newMin, float newMax) {
    return (value - oldMin) / (oldMax - oldMin) * (newMax - newMin) + newMin;
  }
};

}  // namespace melodeck
