/*
 * A box shape whose size is stored as given but read by absolute value, so a negative size covers
 * the same area as its positive counterpart.
 */
#pragma once

#include <cmath>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset.
class BoxCollider2D : public Clonable<BoxCollider2D, Collider2D> {
 public:
  BoxCollider2D() = default;
  BoxCollider2D(const BoxCollider2D&) = default;

  [[nodiscard]] Vector2 size() const { return size_; }
  void set_size(Vector2 s) {
    size_ = s;
    ShapeChanged();
  }

 protected:
  void LocalBox(Vector2& min, Vector2& max) const override {
    Vector2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    min = offset() - h;
    max = offset() + h;
  }
  bool ContainsLocal(Vector2 p) const override {
    Vector2 d = p - offset();
    // Edges count as inside: with size (2, 1) and no offset, (1, 0.5) is contained.
    return std::fabs(d.x) <= std::fabs(size_.x) * 0.5f && std::fabs(d.y) <= std::fabs(size_.y) * 0.5f;
  }

 private:
  Vector2 size_ = Vector2::one();
};

}  // namespace engine
