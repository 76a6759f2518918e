#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// A graphic that shows a sprite over its rectangle: stretched (Simple) or with its borders kept
// at their size and the middle stretched (Sliced). Without a sprite it is a plain colour.
class Image : public Clonable<Image, Graphic>, public ILayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1 };

  [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // The sprite shown instead of `sprite` while a transition swaps it (null: none).
  std::shared_ptr<Sprite> overrideSprite;
  Type type = Type::Simple;
  bool fillCenter = true;
  bool preserveAspect = false;
  // Scales the sliced borders (1: a border pixel is one canvas unit at 100 pixels per unit).
  float pixelsPerUnitMultiplier = 1.0f;

  [[nodiscard]] const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite_; }
  [[nodiscard]] bool hasBorder() const;
  // Canvas units per sprite pixel.
  [[nodiscard]] float pixelsPerUnit() const;

  void PopulateMesh(UIMesh& mesh) const override;
  [[nodiscard]] const Texture* mainTexture() const override;

  [[nodiscard]] float minWidth() const override;
  [[nodiscard]] float preferredWidth() const override;
  [[nodiscard]] float minHeight() const override;
  [[nodiscard]] float preferredHeight() const override;

 private:
  std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
