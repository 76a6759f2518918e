/*
 * Rectangles stored as a corner and a size, in float and whole-pixel forms. Rect's Contains and
 * Overlaps use the sorted edges from xMin to yMax, so a negative width or height still works
 * there, while center and NormalizedToPoint use the stored corner and signed size. RectInt does
 * not sort its edges and counts a non-positive size as empty.
 */
#pragma once

#include <algorithm>
#include <compare>

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle by its minimum corner and size (y grows upward).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  [[nodiscard]] static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    // Swapped arguments are kept as a negative size: x from 5 to 2 gives width -3, and xMin()
    // still returns 2.
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  [[nodiscard]] constexpr float xMin() const { return std::min(x, x + width); }
  [[nodiscard]] constexpr float xMax() const { return std::max(x, x + width); }
  [[nodiscard]] constexpr float yMin() const { return std::min(y, y + height); }
  [[nodiscard]] constexpr float yMax() const { return std::max(y, y + height); }
  [[nodiscard]] constexpr Vector2 position() const { return {x, y}; }
  [[nodiscard]] constexpr Vector2 size() const { return {width, height}; }
  [[nodiscard]] constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  [[nodiscard]] constexpr Vector2 min() const { return {xMin(), yMin()}; }
  [[nodiscard]] constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // Inclusive of the minimum edges, exclusive of the maximum ones.
  [[nodiscard]] constexpr bool Contains(Vector2 p) const {
    // With half-open edges, a point at x = 10 between rectangles spanning 0..10 and 10..20 belongs
    // only to the second.
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  [[nodiscard]] constexpr bool Overlaps(const Rect& o) const {
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  // Point of the rectangle at normalized coordinates (0,0 = min corner, 1,1 = max corner).
  [[nodiscard]] constexpr Vector2 NormalizedToPoint(Vector2 n) const { return {x + width * n.x, y + height * n.y}; }

  constexpr bool operator==(const Rect&) const = default;
};

// A rectangle of whole pixels.
struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  // One past the last pixel: x = 2 and width = 3 cover pixels 2 to 4 and give 5.
  [[nodiscard]] constexpr int xMax() const { return x + width; }
  [[nodiscard]] constexpr int yMax() const { return y + height; }
  [[nodiscard]] constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr auto operator<=>(const RectInt&) const = default;
};

}  // namespace engine
