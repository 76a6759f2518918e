#include "engine/render/PaintedSprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/SpriteSource.h"

namespace engine {

namespace {
constexpr int kSamples = 4;  // per axis

std::shared_ptr<Sprite> Paint(Vector2 size, Vector2 pivot, const PaintedSprite::Coverage& coverage, Vector2 ppu,
                              const std::string& name) {
  auto side = [](float units, float perUnit) {
    return std::clamp(static_cast<int>(std::ceil(units * perUnit)), 1, SpriteSource::kMaxTextureSide);
  };
  int w = side(size.x, ppu.x), h = side(size.y, ppu.y);
  // Texels exactly cover the rectangle: the resolution follows from the rounded sides.
  float sx = size.x / static_cast<float>(w), sy = size.y / static_cast<float>(h);
  auto tex = Texture2D::Create(w, h);
  std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int inside = 0;
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          float px = (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / kSamples) * sx;
          float py = (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / kSamples) * sy;
          inside += coverage(px, py) ? 1 : 0;
        }
      }
      auto a = static_cast<uint8_t>(inside * 255 / (kSamples * kSamples));
      pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = Color32(255, 255, 255, a);
    }
  }
  tex->SetPixels32(pixels);
  tex->Apply();
  // Non-square texels are drawn stretched: the sprite keeps the unit size through its rect.
  auto sprite = Sprite::Create(tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot,
                               static_cast<float>(w) / size.x);
  sprite->set_name(name);
  if (std::fabs(static_cast<float>(h) / sprite->pixelsPerUnit() - size.y) > 1e-4f * size.y) sprite->set_unitSize(size);
  return sprite;
}

class PaintedSource : public SpriteSource {
 public:
  PaintedSource(Vector2 size, Vector2 pivot, PaintedSprite::Coverage coverage, bool uniformScale, std::string name)
      : size_(size), pivot_(pivot), coverage_(std::move(coverage)), uniform_(uniformScale), name_(std::move(name)) {}
  [[nodiscard]] std::shared_ptr<Sprite> Rasterise(Vector2 pixelsPerUnit) const override {
    return Paint(size_, pivot_, coverage_, pixelsPerUnit, name_);
  }
  [[nodiscard]] bool uniform() const override { return uniform_; }

 private:
  Vector2 size_;
  Vector2 pivot_;
  PaintedSprite::Coverage coverage_;
  bool uniform_;
  std::string name_;
};
}  // namespace

std::shared_ptr<Sprite> PaintedSprite::Create(Vector2 size, Vector2 pivot, Coverage coverage, float pixelsPerUnit,
                                              bool uniformScale, std::string name) {
  if (!(size.x > 0 && size.y > 0)) throw std::invalid_argument("A painted sprite needs a size");
  auto sprite = Paint(size, pivot, coverage, {pixelsPerUnit, pixelsPerUnit}, name);
  sprite->set_source(std::make_shared<PaintedSource>(size, pivot, std::move(coverage), uniformScale, std::move(name)));
  return sprite;
}

}  // namespace engine
