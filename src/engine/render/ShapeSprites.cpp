/*
 * Draws small shapes into new textures and wraps each one in a sprite. Disc, RoundedPanel and Arc
 * hand Paint a function that gives the colour at a point, and Paint averages it over a grid inside
 * each pixel to smooth the edges. Block needs no smoothing and fills its texture directly.
 */
#include "engine/render/ShapeSprites.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kSamples = 4;  // per axis, for coverage

// Fills a texture from a coverage function of a point in pixel units (y up).
template <class Coverage>
std::shared_ptr<Texture2D> Paint(int w, int h, Coverage&& coverage) {
  // The result is averaged with alpha as the weight, so samples outside the shape thin the pixel
  // without darkening it. With 8 of 16 samples opaque white, r / a stays 255 and alpha becomes
  // 128.
  auto tex = Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          Color32 c = coverage(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
          float ca = c.a / 255.0f;
          r += c.r * ca, g += c.g * ca, b += c.b * ca, a += ca;
        }
      }
      constexpr float n = kSamples * kSamples;
      if (a > 0) {
        tex->SetPixel(x, y, Color32(static_cast<uint8_t>(r / a + 0.5f), static_cast<uint8_t>(g / a + 0.5f),
                                    static_cast<uint8_t>(b / a + 0.5f), static_cast<uint8_t>(a / n * 255.0f + 0.5f)));
      } else {
        // Empty pixels are white rather than black, so filtering across the edge of a white shape
        // brings in no dark fringe.
        tex->SetPixel(x, y, Color32(255, 255, 255, 0));
      }
    }
  }
  tex->Apply();
  return tex;
}
}  // namespace

std::shared_ptr<Sprite> ShapeSprites::Block(int pixels) {
  pixels = std::max(1, pixels);
  auto tex = Texture2D::Create(pixels, pixels, Color32::white());
  return Sprite::Create(tex, {0.5f, 0.5f}, static_cast<float>(pixels));
}

std::shared_ptr<Sprite> ShapeSprites::Disc(int diameter, float pixelsPerUnit) {
  diameter = std::max(1, diameter);
  float r = diameter / 2.0f;
  auto tex = Paint(diameter, diameter, [&](float x, float y) {
    return (x - r) * (x - r) + (y - r) * (y - r) <= r * r ? Color32::white() : Color32::clear();
  });
  return Sprite::Create(tex, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> ShapeSprites::RoundedPanel(int radius, int border, Color32 fill, Color32 borderColor,
                                                   float pixelsPerUnit) {
  radius = std::max(1, radius);
  // Two pixels remain between the corners for slicing to stretch: radius 8 gives 18 pixels.
  int size = radius * 2 + 2;
  auto inside = [&](float x, float y, float inset) {
    // The inset cancels out in lo + rr, so outline and fill share their corner centres. With
    // radius 8 and inset 2, lo is 2, rr is 6 and the centres stay at 8 and 10.
    float lo = inset, hi = static_cast<float>(size) - inset, rr = static_cast<float>(radius) - inset;
    float cx = std::clamp(x, lo + rr, hi - rr), cy = std::clamp(y, lo + rr, hi - rr);
    if (x < lo || x > hi || y < lo || y > hi) return false;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= rr * rr;
  };
  auto tex = Paint(size, size, [&](float x, float y) {
    if (!inside(x, y, 0)) return Color32::clear();
    return inside(x, y, static_cast<float>(border)) ? fill : borderColor;
  });
  auto r = static_cast<float>(radius);
  return Sprite::Create(tex, {0.5f, 0.5f}, pixelsPerUnit, {r, r, r, r});
}

std::shared_ptr<Sprite> ShapeSprites::Arc(int width, int height, float thickness, float pixelsPerUnit) {
  width = std::max(2, width);
  height = std::max(2, height);
  float w = static_cast<float>(width), h = static_cast<float>(height);
  // Outer and inner parabolas meeting at both ends.
  auto tex = Paint(width, height, [&](float x, float y) {
    float t = 2.0f * x / w - 1.0f;  // -1..1
    // k is 1 in the middle and 0 at the ends. For height 10 and thickness 3 the middle spans 7 to
    // 10, while the ends keep half a pixel, 0 to 0.5, instead of vanishing.
    float k = 1.0f - t * t;
    float outer = (h - 0.5f) * k + 0.5f;
    float inner = outer - thickness * k;
    return y <= outer && y >= inner - 0.5f * (1 - k) ? Color32::white() : Color32::clear();
  });
  return Sprite::Create(tex, {0.5f, 0.0f}, pixelsPerUnit);
}

}  // namespace engine
