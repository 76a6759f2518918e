#include "engine/render/Sprite.h"

#include <stdexcept>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit), border_(border) {
  if (!texture_) throw std::invalid_argument("Sprite needs a texture");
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
  if (!texture) throw std::invalid_argument("Sprite needs a texture");
  Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return Create(std::move(texture), whole, pivot, pixelsPerUnit, border);
}

Bounds Sprite::bounds() const {
  Vector2 s = size();
  Vector3 center{(0.5f - pivot_.x) * s.x, (0.5f - pivot_.y) * s.y, 0.0f};
  return Bounds(center, Vector3(s.x, s.y, 0.0f));
}

}  // namespace engine
