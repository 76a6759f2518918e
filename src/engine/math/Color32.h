#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// RGBA colour with 8-bit components, laid out as four bytes r, g, b, a.
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  // Rounds each component of a 0..1 colour to the nearest byte, clamped.
  constexpr Color32(Color c)  // NOLINT: implicit like the engine's
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  constexpr operator Color() const { return Color::FromBytes(r, g, b, a); }  // NOLINT

  [[nodiscard]] static constexpr Color32 white() { return {255, 255, 255, 255}; }
  [[nodiscard]] static constexpr Color32 black() { return {0, 0, 0, 255}; }
  [[nodiscard]] static constexpr Color32 clear() { return {0, 0, 0, 0}; }

  // Component-wise product, as a tint multiplies a texel.
  [[nodiscard]] constexpr Color32 Multiply(Color32 o) const {
    return {Mul(r, o.r), Mul(g, o.g), Mul(b, o.b), Mul(a, o.a)};
  }

  constexpr auto operator<=>(const Color32&) const = default;

 private:
  static constexpr uint8_t ToByte(float v) {
    return static_cast<uint8_t>(v <= 0.0f ? 0 : v >= 1.0f ? 255 : static_cast<int>(v * 255.0f + 0.5f));
  }
  static constexpr uint8_t Mul(uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); }
};

static_assert(sizeof(Color32) == 4);

}  // namespace engine
