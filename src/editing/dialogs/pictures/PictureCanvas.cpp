/*
 * Rasterises simple shapes into a float colour buffer and turns the result into a sprite. The
 * closed shapes and Line pass Fill a bounding box and a signed distance function, and Fill blends
 * the colour by how much of each pixel is covered; Curve is built from Line. Drawing order
 * matters, since each shape is laid over the pixels left by earlier ones. ToSprite copies the
 * buffer, so the canvas can be drawn on further without touching sprites already made.
 */
#include "editing/dialogs/pictures/PictureCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color32.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace melodeck {

namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float lengthSquared = dx * dx + dy * dy;
  // Projects the point onto the segment and holds t within the ends, which gives strokes their
  // round caps. A segment of no length uses t = 0, so Line with equal ends paints a dot.
  const float t = lengthSquared > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return Length(px - (ax + t * dx), py - (ay + t * dy));
}

float RoundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
  const float cx = x + w * 0.5f, cy = y + h * 0.5f;
  // A radius above half the shorter side would make the inner half extents negative, so it is cut
  // to that half.
  r = std::min({r, w * 0.5f, h * 0.5f});
  // qx and qy measure from the rectangle that holds the corner centres. For a 10 by 10 box with
  // radius 2, a point 6 right of the centre has qx = 6 - 3 = 3 and qy = -3, so the distance is 3 +
  // 0 - 2 = 1 outside.
  const float qx = std::fabs(px - cx) - (w * 0.5f - r), qy = std::fabs(py - cy) - (h * 0.5f - r);
  return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

// Pixels are stored row by row from the top, so (x, y) is at y * width + x.
PictureCanvas::PictureCanvas(int width, int height, engine::Color background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), background) {}

void PictureCanvas::Fill(float x0, float y0, float x1, float y1, const Distance& distance, engine::Color color) {
  // One more pixel on each side makes room for the soft edge. Clipping to the canvas lets shapes
  // hang over its border; one wholly outside gives an empty loop.
  const int left = std::max(0, static_cast<int>(std::floor(x0 - 1))), right = std::min(width_ - 1, static_cast<int>(std::ceil(x1 + 1)));
  const int top = std::max(0, static_cast<int>(std::floor(y0 - 1))), bottom = std::min(height_ - 1, static_cast<int>(std::ceil(y1 + 1)));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      // Samples the pixel's centre. A distance of -0.5 or less covers it fully, 0 covers half and
      // 0.5 or more leaves it alone.
      const float coverage = std::clamp(0.5f - distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
      if (coverage <= 0) continue;
      engine::Color& under = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
      const float a = color.a * coverage;
      // Source-over blending with colours not multiplied by alpha, hence the division by outA in
      // mix. Half-covering white over a clear pixel gives alpha 0.5 and still pure white, with no
      // darkening from the clear colour.
      const float outA = a + under.a * (1 - a);
      // Keeps mix from dividing by zero when both layers are fully transparent.
      if (outA <= 0) continue;
      auto mix = [&](float topValue, float bottomValue) { return (topValue * a + bottomValue * under.a * (1 - a)) / outA; };
      under = engine::Color(mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), outA);
    }
  }
}

void PictureCanvas::Circle(float cx, float cy, float radius, engine::Color color) {
  Fill(cx - radius, cy - radius, cx + radius, cy + radius, [=](float x, float y) { return Length(x - cx, y - cy) - radius; }, color);
}

void PictureCanvas::Ring(float cx, float cy, float radius, float thickness, engine::Color color) {
  const float outer = radius + thickness * 0.5f;
  Fill(cx - outer, cy - outer, cx + outer, cy + outer,
       [=](float x, float y) { return std::fabs(Length(x - cx, y - cy) - radius) - thickness * 0.5f; }, color);
}

void PictureCanvas::Ellipse(float cx, float cy, float rx, float ry, float degrees, engine::Color color) {
  const float angle = degrees * 3.14159265f / 180.0f;
  const float cosine = std::cos(angle), sine = std::sin(angle);
  // The longer radius bounds the ellipse at whatever angle it is turned.
  const float reach = std::max(rx, ry);
  Fill(cx - reach, cy - reach, cx + reach, cy + reach,
       [=](float x, float y) {
         const float u = (x - cx) * cosine + (y - cy) * sine, v = -(x - cx) * sine + (y - cy) * cosine;
         // Only an approximate distance unless rx equals ry. With radii 10 and 6.5, a point 1
         // pixel beyond the long end yields (1.1 - 1) * 6.5 = 0.65, so the edge is a little softer
         // there.
         return (Length(u / rx, v / ry) - 1.0f) * std::min(rx, ry);
       },
       color);
}

void PictureCanvas::RoundRect(float x, float y, float w, float h, float radius, engine::Color color) {
  Fill(x, y, x + w, y + h, [=](float px, float py) { return RoundRectDistance(px, py, x, y, w, h, radius); }, color);
}

void PictureCanvas::RoundRectOutline(float x, float y, float w, float h, float radius, float thickness, engine::Color color) {
  // The stroke is centred on the rectangle's edge, half its thickness inside and half outside.
  Fill(x - thickness, y - thickness, x + w + thickness, y + h + thickness,
       [=](float px, float py) { return std::fabs(RoundRectDistance(px, py, x, y, w, h, radius)) - thickness * 0.5f; }, color);
}

void PictureCanvas::Line(float x0, float y0, float x1, float y1, float thickness, engine::Color color) {
  const float half = thickness * 0.5f;
  Fill(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
       [=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) - half; }, color);
}

void PictureCanvas::Polygon(const std::vector<engine::Vector2>& corners, engine::Color color) {
  if (corners.size() < 3) return;
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  // The signed area tells which side of each edge is inside.
  float area = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto& a = corners[i];
    const auto& b = corners[(i + 1) % corners.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // Lets corners run either way round. For (0,0), (10,0), (10,10) the sum is 100, so side is 1,
  // and the point (8,2) lies at -2 from the first edge, which is inside.
  const float side = area > 0 ? 1.0f : -1.0f;
  // Capturing the corners by reference is enough, because Fill uses the function only before it
  // returns.
  Fill(x0, y0, x1, y1,
       [&corners, side](float x, float y) {
         // The largest distance over the edges wins, so a point is inside only when it is inside
         // every edge. This holds for convex shapes only.
         float distance = -1e9f;
         for (size_t i = 0; i < corners.size(); ++i) {
           const auto& a = corners[i];
           const auto& b = corners[(i + 1) % corners.size()];
           const float ex = b.x - a.x, ey = b.y - a.y;
           const float length = Length(ex, ey);
           // Repeated corners form an edge without direction and would divide by zero.
           if (length <= 0) continue;
           distance = std::max(distance, side * ((x - a.x) * ey - (y - a.y) * ex) / length);
         }
         return distance;
       },
       color);
}

void PictureCanvas::Curve(engine::Vector2 a, engine::Vector2 c, engine::Vector2 b, float thickness, engine::Color color) {
  // The curve is drawn as 24 straight strokes whose round ends cover the joints.
  constexpr int Steps = 24;
  engine::Vector2 previous = a;
  for (int i = 1; i <= Steps; ++i) {
    const float t = static_cast<float>(i) / Steps;
    // The weights of a, c and b sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25, so the curve
    // bends towards c without reaching it.
    const engine::Vector2 point{(1 - t) * (1 - t) * a.x + 2 * (1 - t) * t * c.x + t * t * b.x,
                                (1 - t) * (1 - t) * a.y + 2 * (1 - t) * t * c.y + t * t * b.y};
    Line(previous.x, previous.y, point.x, point.y, thickness, color);
    previous = point;
  }
}

std::shared_ptr<engine::Sprite> PictureCanvas::ToSprite() const {
  auto texture = engine::Texture2D::Create(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Textures count rows from the bottom.
      texture->SetPixel(x, height_ - 1 - y, engine::Color32(pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]));
    }
  }
  texture->Apply();
  return engine::Sprite::Create(texture, {0.5f, 0.5f}, 100.0f);
}

}  // namespace melodeck
