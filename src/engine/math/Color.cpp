/*
 * Converts colours to and from hexadecimal text and blends two of them. Reading accepts six or
 * eight digits in either case with an optional "#", while writing gives upper case without it.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/math/Mathf.h"

namespace engine {

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int value = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = hex[i * 2 + k];
      int digit;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else return std::nullopt;
      // "7F" becomes 7 * 16 + 15 = 127.
      value = value * 16 + digit;
    }
    bytes[i] = static_cast<uint8_t>(value);
  }
  return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHex(bool withAlpha) const {
  // Clamping keeps each channel to two digits; 0.5 gives 127.5, which rounds to 128 and prints as
  // 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  if (withAlpha) return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
  return fmt::format("{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
}

Color Color::Lerp(Color x, Color y, float t) {
  t = Mathf::Clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

}  // namespace engine
