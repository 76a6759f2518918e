#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Linear RGBA colour with components in 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  [[nodiscard]] static constexpr Color white() { return {1, 1, 1, 1}; }
  [[nodiscard]] static constexpr Color black() { return {0, 0, 0, 1}; }
  [[nodiscard]] static constexpr Color clear() { return {0, 0, 0, 0}; }
  [[nodiscard]] static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#RRGGBB", "#RRGGBBAA", with or without '#'.
  [[nodiscard]] static std::optional<Color> FromHex(std::string_view hex);
  // "RRGGBB" (or "RRGGBBAA" with alpha) in upper case, without '#'.
  [[nodiscard]] std::string ToHex(bool withAlpha = false) const;
  [[nodiscard]] static Color Lerp(Color a, Color b, float t);

  [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // The engine's tolerance: equal when the squared distance is below 1e-10.
  constexpr bool operator==(Color o) const {
    float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
  }
};

}  // namespace engine
