/*
 * Paints sprites from a function that gives a colour for each point of a rectangle. CreatePicture
 * paints a first texture and attaches a PaintedSource holding the same function, so the sprite can
 * be painted again at another resolution or through a linear transform. Both ways take 4 x 4
 * samples per texel and weight colours by alpha, which smooths the edges. The function must stay
 * callable as long as the source lives, and it runs 16 times per texel in Paint.
 */
#include "engine/render/PaintedSprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/SpriteSource.h"

namespace engine {

namespace {
constexpr int kSamples = 4;  // per axis

// The picture is asked for points in units, from 0 to size, with row 0 of the texture at y = 0.
// The pivot does not shift these coordinates; it is only handed to the sprite.
std::shared_ptr<Sprite> Paint(Vector2 size, Vector2 pivot, const PaintedSprite::Picture& picture, Vector2 ppu,
                              const std::string& name) {
  auto side = [](float units, float perUnit) {
    // Rounds up so that a fraction of a texel is not lost: 1.25 units at 10 per unit make 13
    // texels, each 1.25 / 13 units wide. The clamp keeps at least one texel and respects the
    // texture limit.
    return std::clamp(static_cast<int>(std::ceil(units * perUnit)), 1, SpriteSource::kMaxTextureSide);
  };
  int w = side(size.x, ppu.x), h = side(size.y, ppu.y);
  // Texels exactly cover the rectangle: the resolution follows from the rounded sides.
  float sx = size.x / static_cast<float>(w), sy = size.y / static_cast<float>(h);
  auto tex = Texture2D::Create(w, h);
  std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Colours averaged weighted by their alpha, so edges keep the colour of the shape.
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          // Samples sit at the centres of a 4 x 4 grid, at 1/8, 3/8, 5/8 and 7/8 of the texel.
          float px = (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / kSamples) * sx;
          float py = (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / kSamples) * sy;
          Color32 c = picture(px, py);
          float ca = static_cast<float>(c.a) / 255.0f;
          r += static_cast<float>(c.r) * ca, g += static_cast<float>(c.g) * ca, b += static_cast<float>(c.b) * ca, a += ca;
        }
      }
      constexpr float n = kSamples * kSamples;
      // Texels without coverage are transparent white, not black, so texture filtering does not
      // bring dark colour into the edges.
      Color32 out(255, 255, 255, 0);
      if (a > 0) {
        // Colour is divided by the summed alpha, but alpha by all 16 samples. Four opaque red
        // samples give full red with alpha 4 / 16 * 255 + 0.5, cut to 64.
        out = Color32(static_cast<uint8_t>(r / a + 0.5f), static_cast<uint8_t>(g / a + 0.5f), static_cast<uint8_t>(b / a + 0.5f),
                      static_cast<uint8_t>(a / n * 255.0f + 0.5f));
      }
      pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = out;
    }
  }
  tex->SetPixels32(pixels);
  tex->Apply();
  // Rounded sides make texels a little off square; the sprite keeps its size in units.
  auto sprite = Sprite::Create(tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot,
                               static_cast<float>(w) / size.x);
  sprite->set_name(name);
  // The resolution given to the sprite follows from the width alone, so the exact size is set for
  // both axes.
  sprite->set_unitSize(size);
  return sprite;
}

// Keeps its own copies of the painting parameters, so it can repaint without the sprite it came
// from.
class PaintedSource : public SpriteSource {
 public:
  PaintedSource(Vector2 size, Vector2 pivot, PaintedSprite::Picture picture, bool uniformScale, std::string name)
      : size_(size), pivot_(pivot), picture_(std::move(picture)), uniform_(uniformScale), name_(std::move(name)) {}
  [[nodiscard]] std::shared_ptr<Sprite> Rasterise(Vector2 pixelsPerUnit) const override {
    return Paint(size_, pivot_, picture_, pixelsPerUnit, name_);
  }
  [[nodiscard]] bool uniform() const override { return uniform_; }

  // Paints the picture already transformed by l, whose columns are (l[0], l[1]) and (l[2], l[3]),
  // on a grid of one texel per target unit. Returns nothing when the transform is nearly flat and
  // cannot be inverted, or when the result exceeds the texture limit. The pair returned beside the
  // sprite is the pivot's place in the new picture.
  [[nodiscard]] std::optional<UprightPicture> RasteriseUpright(const std::array<float, 4>& l) const override {
    const float det = l[0] * l[3] - l[2] * l[1];
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    // Edges relative to the pivot, which is the point the transform leaves fixed: size 2 with
    // pivot 0.5 starts at -1.
    const float x0 = -pivot_.x * size_.x, y0 = -pivot_.y * size_.y;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    // A linear map takes its extremes at the corners, so the four of them give the bounding box.
    for (float u : {x0, x0 + size_.x}) {
      for (float v : {y0, y0 + size_.y}) {
        const float tx = l[0] * u + l[2] * v, ty = l[1] * u + l[3] * v;
        minX = std::min(minX, tx), maxX = std::max(maxX, tx), minY = std::min(minY, ty), maxY = std::max(maxY, ty);
      }
    }
    // Rounds outward and adds a texel of margin on each side: -3.2 to 3.2 becomes -5 to 5, a width
    // of 10.
    const int ox = static_cast<int>(std::floor(minX)) - 1, oy = static_cast<int>(std::floor(minY)) - 1;
    const int w = static_cast<int>(std::ceil(maxX)) + 1 - ox, h = static_cast<int>(std::ceil(maxY)) + 1 - oy;
    if (w > SpriteSource::kMaxTextureSide || h > SpriteSource::kMaxTextureSide) return std::nullopt;
    // The inverse transform lets the loop go over target texels and look up their source point,
    // which leaves no holes under rotation or enlargement.
    const float ia = l[3] / det, ib = -l[2] / det, ic = -l[1] / det, id = l[0] / det;
    std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        float r = 0, g = 0, b = 0, a = 0;
        for (int sj = 0; sj < kSamples; ++sj) {
          for (int si = 0; si < kSamples; ++si) {
            const float tx = static_cast<float>(ox + i) + (static_cast<float>(si) + 0.5f) / kSamples;
            const float ty = static_cast<float>(oy + j) + (static_cast<float>(sj) + 0.5f) / kSamples;
            const float u = ia * tx + ib * ty - x0, v = ic * tx + id * ty - y0;
            // Skipped samples still count in n below, so a texel half outside the rectangle comes
            // out half transparent.
            if (u < 0 || v < 0 || u > size_.x || v > size_.y) continue;
            const Color32 c = picture_(u, v);
            const float ca = static_cast<float>(c.a) / 255.0f;
            r += static_cast<float>(c.r) * ca, g += static_cast<float>(c.g) * ca, b += static_cast<float>(c.b) * ca, a += ca;
          }
        }
        constexpr float n = kSamples * kSamples;
        Color32 out(255, 255, 255, 0);
        if (a > 0) {
          out = Color32(static_cast<uint8_t>(r / a + 0.5f), static_cast<uint8_t>(g / a + 0.5f),
                        static_cast<uint8_t>(b / a + 0.5f), static_cast<uint8_t>(a / n * 255.0f + 0.5f));
        }
        // Texture rows count from the bottom; the picture's rows from the top.
        pixels[static_cast<size_t>(h - 1 - j) * static_cast<size_t>(w) + static_cast<size_t>(i)] = out;
      }
    }
    auto texture = Texture2D::Create(w, h);
    texture->SetPixels32(pixels);
    texture->Apply();
    return UprightPicture{Sprite::Create(texture, {0, 0}, 1.0f), {static_cast<float>(-ox), static_cast<float>(-oy)}};
  }

 private:
  Vector2 size_;
  Vector2 pivot_;
  PaintedSprite::Picture picture_;
  bool uniform_;
  std::string name_;
};
}  // namespace

std::shared_ptr<Sprite> PaintedSprite::Create(Vector2 size, Vector2 pivot, Coverage coverage, float pixelsPerUnit,
                                              bool uniformScale, std::string name) {
  // Covered points become opaque white and the others clear, so sampling turns the yes-or-no test
  // into soft edges.
  return CreatePicture(
      size, pivot, [coverage = std::move(coverage)](float x, float y) { return coverage(x, y) ? Color32::white() : Color32::clear(); },
      pixelsPerUnit, uniformScale, std::move(name));
}

std::shared_ptr<Sprite> PaintedSprite::CreatePicture(Vector2 size, Vector2 pivot, Picture picture, float pixelsPerUnit,
                                                     bool uniformScale, std::string name) {
  // Written as a negated test so that NaN sizes are refused along with zero and negative ones.
  if (!(size.x > 0 && size.y > 0)) throw std::invalid_argument("A painted sprite needs a size");
  // Painting must come before the next line, which moves picture and name into the source.
  auto sprite = Paint(size, pivot, picture, {pixelsPerUnit, pixelsPerUnit}, name);
  sprite->set_source(std::make_shared<PaintedSource>(size, pivot, std::move(picture), uniformScale, std::move(name)));
  return sprite;
}

}  // namespace engine
