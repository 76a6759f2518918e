#pragma once

namespace melodeck {

// Limits that the blockers fitters use by default, and that anchoring areas take when forced.
struct AspectRatioConfiguration {
  static inline bool ForceLimitAspectRatios = false;
  static inline float ForcedMaxAspectRatio = 16.0f / 9.0f;
  static inline float ForcedMinAspectRatio = 1.6f;
};

}  // namespace melodeck
