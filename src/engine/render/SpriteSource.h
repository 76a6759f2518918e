#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/math/Vector2.h"

namespace engine {

class Sprite;

// A picture already turned and scaled for the screen: one texel per target pixel, drawn upright.
// `pivotPixel` is where the sprite's pivot lands, from the picture's top-left corner.
struct UprightPicture {
  std::shared_ptr<Sprite> sprite;
  Vector2 pivotPixel;
};

// Draws a sprite's picture again for the resolution it is shown at, so that magnified and reduced
// sprites stay sharp. A picture it makes keeps the sprite's pivot in units; its size may differ
// from the base picture's by the rounding of a texel.
class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  // A picture at about `pixelsPerUnit` texels per unit along each axis; null keeps the base one.
  [[nodiscard]] virtual std::shared_ptr<Sprite> Rasterise(Vector2 pixelsPerUnit) const = 0;
  // Whether one resolution serves both axes (glyphs); shapes that are stretched say no.
  [[nodiscard]] virtual bool uniform() const { return true; }
  // The picture under a turned mapping: `linear` gives the target pixels of one unit along the
  // sprite's x axis (entries 0, 1: x and y, y downward) and y axis (entries 2, 3). Software
  // renderers sample turned triangles without filtering; an upright picture is copied crisply.
  // None when the source cannot make one.
  [[nodiscard]] virtual std::optional<UprightPicture> RasteriseUpright(const std::array<float, 4>& linear) const {
    return std::nullopt;
  }
  // The largest texture side a picture may have.
  static constexpr int kMaxTextureSide = 4096;
};

}  // namespace engine
