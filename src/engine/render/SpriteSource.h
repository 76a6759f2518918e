#pragma once

#include <memory>

#include "engine/math/Vector2.h"

namespace engine {

class Sprite;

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
  // The largest texture side a picture may have.
  static constexpr int kMaxTextureSide = 4096;
};

}  // namespace engine
