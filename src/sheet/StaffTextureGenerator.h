#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace melodeck {

class SheetConfig;

// The staff background: one texel wide, a row per pixel of the staff's pixel settings, stretched
// along each measure line. The sprite is painted again for the height it is shown at.
class StaffTextureGenerator {
 public:
  [[nodiscard]] static std::shared_ptr<engine::Texture2D> Generate(const SheetConfig& sheetConfig, bool isRhythmicSheet);
  // The whole texture, pivot in the centre, one pixel per unit.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> GenerateSprite(const SheetConfig& sheetConfig, bool isRhythmicSheet);
};

}  // namespace melodeck
