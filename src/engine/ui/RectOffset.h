#pragma once

namespace engine {

// Paddings on the four sides of a rectangle.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  [[nodiscard]] constexpr int horizontal() const { return left + right; }
  [[nodiscard]] constexpr int vertical() const { return top + bottom; }
  constexpr auto operator<=>(const RectOffset&) const = default;
};

}  // namespace engine
