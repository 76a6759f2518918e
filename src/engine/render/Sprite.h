#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/Texture2D.h"

namespace engine {


// A region of a texture drawn as a quad: its rectangle in texture pixels, a pivot, the pixels
// per world unit and a border (left, bottom, right, top in pixels) for 9-slice drawing.
class Sprite {
 public:
  // `rect` must lie inside the texture; `pivot` is normalized (0,0 bottom left, 1,1 top right).
  // Throws std::invalid_argument for a missing texture, an empty or outside rectangle, or a
  // pixels-per-unit that is not positive.
  [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                                      float pixelsPerUnit = 100.0f, Vector4 border = {});
  // The whole texture.
  [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Vector2 pivot,
                                                      float pixelsPerUnit = 100.0f, Vector4 border = {});

  [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  [[nodiscard]] Rect rect() const { return rect_; }
  [[nodiscard]] Rect textureRect() const { return rect_; }
  // Pivot in pixels from the rectangle's bottom-left corner.
  [[nodiscard]] Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  [[nodiscard]] Vector2 normalizedPivot() const { return pivot_; }
  [[nodiscard]] float pixelsPerUnit() const { return pixelsPerUnit_; }
  [[nodiscard]] Vector4 border() const { return border_; }
  // Local bounds in world units, relative to the pivot.
  [[nodiscard]] Bounds bounds() const;
  // Size in world units.
  [[nodiscard]] Vector2 size() const {
    return unitSize_ ? *unitSize_ : Vector2{rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
  }
  // A size in units that the texels do not give (pictures with non-square texels).
  void set_unitSize(Vector2 size) { unitSize_ = size; }

  // What draws the picture again for the resolution it is shown at; none for a fixed picture.
  [[nodiscard]] const std::shared_ptr<const SpriteSource>& source() const { return source_; }
  void set_source(std::shared_ptr<const SpriteSource> source);
  // The picture to draw where a unit covers `screenPixelsPerUnit` pixels along each axis: this
  // sprite without a source, else a cached variant at the nearest step of a quarter octave.
  [[nodiscard]] const Sprite& ForScreen(Vector2 screenPixelsPerUnit) const;
  // The source's upright picture for a turned mapping (see SpriteSource), cached; null without one.
  [[nodiscard]] const UprightPicture* UprightFor(const std::array<float, 4>& linear) const;
  [[nodiscard]] const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border);

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  Vector4 border_;
  std::string name_;
  std::optional<Vector2> unitSize_;
  std::shared_ptr<const SpriteSource> source_;
  mutable std::map<std::pair<int, int>, std::shared_ptr<Sprite>> variants_;
  mutable std::map<std::array<int, 4>, std::optional<UprightPicture>> upright_;
};

}  // namespace engine
