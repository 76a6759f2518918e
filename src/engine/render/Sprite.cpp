/*
 * Checks and holds a region of a texture, and picks the picture that suits the scale it is shown
 * at. With a source set, ForScreen and UprightFor ask it for new pictures and cache them under
 * rounded keys; without one, ForScreen returns the sprite itself and UprightFor returns null.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>


namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit), border_(border) {
  if (!texture_) throw std::invalid_argument("Sprite needs a texture");
  // The negated comparisons also reject NaN, and the small tolerance lets float rounding at the
  // far edges pass.
  if (!(rect.width > 0 && rect.height > 0) || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.width > static_cast<float>(texture_->width()) + 1e-3f ||
      rect.y + rect.height > static_cast<float>(texture_->height()) + 1e-3f) {
    throw std::invalid_argument("Sprite rectangle lies outside its texture");
  }
  if (!(pixelsPerUnit > 0)) throw std::invalid_argument("Sprite pixels per unit must be positive");
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
  // Checked here as well because the size is read before the constructor can test the pointer.
  if (!texture) throw std::invalid_argument("Sprite needs a texture");
  Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return Create(std::move(texture), whole, pivot, pixelsPerUnit, border);
}

void Sprite::set_source(std::shared_ptr<const SpriteSource> source) {
  source_ = std::move(source);
  // Cached pictures came from the previous source. Clearing them ends the life of pointers that
  // UprightFor returned earlier.
  variants_.clear();
  upright_.clear();
}

const UprightPicture* Sprite::UprightFor(const std::array<float, 4>& linear) const {
  if (!source_) return nullptr;
  // Mappings that differ by less than 1/256 pixel per unit share a picture.
  std::array<int, 4> key;
  for (size_t i = 0; i < 4; ++i) key[i] = static_cast<int>(std::lround(linear[i] * 256.0f));
  auto it = upright_.find(key);
  if (it == upright_.end()) {
    // Every tie of a sheet can hold its own picture; a zoom through many steps starts afresh.
    if (upright_.size() >= 1024) upright_.clear();
    // An empty result is cached too, so a source that cannot make this picture is not asked again.
    // The returned pointer lasts only until the cache is cleared.
    it = upright_.emplace(key, source_->RasteriseUpright(linear)).first;
  }
  return it->second ? &*it->second : nullptr;
}

const Sprite& Sprite::ForScreen(Vector2 screenPixelsPerUnit) const {
  if (!source_) return *this;
  Vector2 s = size();
  float longest = std::max(s.x, s.y);
  auto step = [&](float perUnit, float units) {
    // The texture stays within the largest side the source may make.
    float cap = static_cast<float>(SpriteSource::kMaxTextureSide) / std::max(units, 1e-6f);
    perUnit = std::clamp(std::fabs(perUnit), 0.5f, cap);
    // Four steps make one doubling: 100 pixels per unit gives log2 of about 6.64, step 27, which
    // is drawn at about 107.6.
    return static_cast<int>(std::lround(std::log2(perUnit) * 4.0f));
  };
  std::pair<int, int> key;
  if (source_->uniform()) {
    // One picture serves both axes, so the denser axis decides and neither is magnified more than
    // the rounding brings.
    int k = step(std::max(screenPixelsPerUnit.x, screenPixelsPerUnit.y), longest);
    key = {k, k};
  } else {
    key = {step(screenPixelsPerUnit.x, s.x), step(screenPixelsPerUnit.y, s.y)};
  }
  auto it = variants_.find(key);
  if (it == variants_.end()) {
    // A sheet zoomed through many steps keeps only the recent pictures.
    if (variants_.size() >= 24) variants_.clear();
    // The resolution comes from the key, not from the request, so the picture does not depend on
    // which request filled the entry.
    auto variant = source_->Rasterise({std::exp2(static_cast<float>(key.first) / 4.0f),
                                       std::exp2(static_cast<float>(key.second) / 4.0f)});
    it = variants_.emplace(key, std::move(variant)).first;
  }
  return it->second ? *it->second : *this;
}

Bounds Sprite::bounds() const {
  Vector2 s = size();
  Vector3 center{(0.5f - pivot_.x) * s.x, (0.5f - pivot_.y) * s.y, 0.0f};
  return Bounds(center, Vector3(s.x, s.y, 0.0f));
}

}  // namespace engine
