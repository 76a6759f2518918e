#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode : uint8_t { Simple, Sliced };

// Draws a sprite at its object's transform: simple (the sprite's own size) or sliced (9-slice at
// `size`, corners kept, edges and centre stretched), tinted by `color`, optionally mirrored.
class SpriteRenderer : public Clonable<SpriteRenderer, Renderer> {
 public:
  SpriteRenderer() { reportsBoundsChanges_ = true; }
  SpriteRenderer(const SpriteRenderer&) = default;

  [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  // Setting a sprite in simple mode also sets `size` to the sprite's size.
  void set_sprite(std::shared_ptr<Sprite> sprite);
  [[nodiscard]] Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  [[nodiscard]] bool flipX() const { return flipX_; }
  void set_flipX(bool v) {
    flipX_ = v;
    BoundsChanged();
  }
  [[nodiscard]] bool flipY() const { return flipY_; }
  void set_flipY(bool v) {
    flipY_ = v;
    BoundsChanged();
  }
  [[nodiscard]] SpriteDrawMode drawMode() const { return drawMode_; }
  void set_drawMode(SpriteDrawMode mode) {
    drawMode_ = mode;
    BoundsChanged();
  }
  // Size in local units used by sliced drawing.
  [[nodiscard]] Vector2 size() const { return size_; }
  void set_size(Vector2 s) {
    size_ = s;
    BoundsChanged();
  }
  [[nodiscard]] TintMode tint() const { return tint_; }
  // Flat tint draws the sprite's shape in `color` alone.
  void set_tint(TintMode t) { tint_ = t; }

  [[nodiscard]] Bounds localBounds() const override;
  [[nodiscard]] bool HasGeometry() const override { return sprite_ != nullptr; }
  void Draw(RenderBatch& batch) const override;

 private:
  // Draws the source's upright picture under a turned mapping; false when there is none.
  bool DrawUpright(RenderBatch& batch) const;
  void DrawSimple(const Sprite& sprite, RenderBatch& batch) const;
  void DrawSliced(const Sprite& sprite, RenderBatch& batch) const;
  // The drawn rectangle in local units before flipping: min and max corners.
  void LocalRect(const Sprite& sprite, float& x0, float& y0, float& x1, float& y1) const;

  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  TintMode tint_ = TintMode::Multiply;
  Vector2 size_ = Vector2::one();
};

}  // namespace engine
