#pragma once

#include <cstdint>

namespace melodeck {

class ByteExtensions {
 public:
  // Bit number `bit` of `b` (0 = least significant); the shift count is taken mod 32, so bits 8
  // to 31 are always false.
  [[nodiscard]] static bool IsBitSet(uint8_t b, int bit) { return (static_cast<uint32_t>(b) & (1u << (bit & 31))) != 0; }
};

}  // namespace melodeck
