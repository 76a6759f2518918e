#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Sprite;
}

namespace melodeck {

// A small anti-aliased painter for the pictures the dialogs show: shapes are filled by their
// distance fields and laid over what is there. Coordinates are pixels from the top left.
class PictureCanvas {
 public:
  PictureCanvas(int width, int height, engine::Color background = engine::Color::clear());

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }

  void Circle(float cx, float cy, float radius, engine::Color color);
  void Ring(float cx, float cy, float radius, float thickness, engine::Color color);
  // An ellipse turned by `degrees` (clockwise on the picture).
  void Ellipse(float cx, float cy, float rx, float ry, float degrees, engine::Color color);
  void RoundRect(float x, float y, float w, float h, float radius, engine::Color color);
  void RoundRectOutline(float x, float y, float w, float h, float radius, float thickness, engine::Color color);
  // A stroke with round ends.
  void Line(float x0, float y0, float x1, float y1, float thickness, engine::Color color);
  // A convex polygon, corners in order.
  void Polygon(const std::vector<engine::Vector2>& corners, engine::Color color);
  // A quadratic curve from a through control c to b, as a stroke.
  void Curve(engine::Vector2 a, engine::Vector2 c, engine::Vector2 b, float thickness, engine::Color color);

  // The picture as a sprite of its own texture, one texel a pixel.
  [[nodiscard]] std::shared_ptr<engine::Sprite> ToSprite() const;

 private:
  using Distance = std::function<float(float x, float y)>;
  // Covers the pixels of the box with the shape whose signed distance (negative inside) is given.
  void Fill(float x0, float y0, float x1, float y1, const Distance& distance, engine::Color color);

  int width_;
  int height_;
  std::vector<engine::Color> pixels_;
};

}  // namespace melodeck
