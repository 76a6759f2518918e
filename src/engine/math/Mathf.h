/*
 * Stateless float helpers, in which Lerp, InverseLerp and Repeat bound their results through
 * Clamp, while the integer conversions round first and cast afterwards, so the rounded value must
 * fit in an int.
 */
#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Float helpers with the engine's conventions (round half to even, single precision).
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive denormal, not the spacing of floats near 1: adding it to 1 changes
  // nothing.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  [[nodiscard]] static float Round(float v) { return std::nearbyint(v); }  // default rounding mode: half to even
  [[nodiscard]] static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
  [[nodiscard]] static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  [[nodiscard]] static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  [[nodiscard]] static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  [[nodiscard]] static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  [[nodiscard]] static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  [[nodiscard]] static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  [[nodiscard]] static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends give 0 instead of a division by zero; InverseLerp(10, 20, 15) gives 0.5.
  [[nodiscard]] static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  [[nodiscard]] static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  [[nodiscard]] static bool Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude, so around 1000 it is 0.001; the denormal
    // term keeps it above zero when both values are 0.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  [[nodiscard]] static float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target within the last step prevents overshoot.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // Flooring wraps negative input upward: Repeat(-1, 3) is -1 + 3 = 2. The clamp catches rounding
  // at the ends.
  [[nodiscard]] static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
};

}  // namespace engine
