#include "functional/MathUtils.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace melodeck {

bool MathUtils::IsApproximatelyPowerOfTwo(float value) {
  if (std::isnan(value)) return false;
  const float v = value * 256.0f;
  const float rounded = std::nearbyint(v);  // halves to the even neighbour
  // Out of the int range (infinities included) the value becomes the smallest int.
  const int n = rounded >= -2147483648.0f && rounded < 2147483648.0f ? static_cast<int>(rounded) : INT_MIN;
  const float tolerance = 0.00256f;
  if (n == 0 || v < static_cast<float>(n) - tolerance || v > static_cast<float>(n) + tolerance) return false;
  const int64_t wide = n;
  return (wide & (wide - 1)) == 0;
}

}  // namespace melodeck
