#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

namespace engine {

// A sprite painted from a function of a point in its own units (0,0 at the bottom left of its
// rectangle, y up), anti-aliased by supersampling and repainted for the resolution it is shown at.
class PaintedSprite {
 public:
  // Whether a point is inside the shape: painted white, so renderers tint it.
  using Coverage = std::function<bool(float x, float y)>;
  // The colour at a point (transparent outside).
  using Picture = std::function<Color32(float x, float y)>;

  // `size` in units; `pivot` normalized (it may lie outside the rectangle); the base picture is
  // painted at `pixelsPerUnit`. `uniformScale` false repaints each axis at its own resolution
  // (for shapes drawn stretched). Throws std::invalid_argument for an empty size.
  [[nodiscard]] static std::shared_ptr<Sprite> Create(Vector2 size, Vector2 pivot, Coverage coverage, float pixelsPerUnit,
                                                      bool uniformScale = true, std::string name = {});
  [[nodiscard]] static std::shared_ptr<Sprite> CreatePicture(Vector2 size, Vector2 pivot, Picture picture,
                                                             float pixelsPerUnit, bool uniformScale = true,
                                                             std::string name = {});
};

}  // namespace engine
