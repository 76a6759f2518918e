#pragma once

namespace melodeck {

class MathUtils {
 public:
  // Whether `value` is a power of two from 1/256 upward (1/256, 1/128 ... 1, 2, 4 ...), each
  // within 0.00001.
  [[nodiscard]] static bool IsApproximatelyPowerOfTwo(float value);
};

}  // namespace melodeck
