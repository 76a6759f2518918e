#pragma once

#include <memory>

#include "engine/math/Color32.h"
#include "engine/render/Sprite.h"

namespace engine {

// Small runtime textures of shapes we draw ourselves (anti-aliased, white unless a colour is
// given, so renderers tint them): a solid block for stems, bars and beams, discs for dots,
// rounded panels with slicing borders, and arcs for ties and slurs.
class ShapeSprites {
 public:
  // A white square of `pixels` a side, pivot in the centre, one unit a side.
  [[nodiscard]] static std::shared_ptr<Sprite> Block(int pixels = 4);
  // A disc `diameter` pixels wide, pivot in the centre, at `pixelsPerUnit`.
  [[nodiscard]] static std::shared_ptr<Sprite> Disc(int diameter, float pixelsPerUnit = 100.0f);
  // A rounded rectangle `size` x `size` pixels with corner `radius` and an outline `border`
  // pixels wide in `borderColor` around `fill`; its slicing border is the radius, so it draws
  // sliced at any size.
  [[nodiscard]] static std::shared_ptr<Sprite> RoundedPanel(int radius, int border, Color32 fill, Color32 borderColor,
                                                            float pixelsPerUnit = 100.0f);
  // A tie or slur arc `width` x `height` pixels, `thickness` pixels thick in the middle and
  // tapering to the ends, curving up; pivot at the centre of its baseline.
  [[nodiscard]] static std::shared_ptr<Sprite> Arc(int width, int height, float thickness, float pixelsPerUnit = 100.0f);
};

}  // namespace engine
