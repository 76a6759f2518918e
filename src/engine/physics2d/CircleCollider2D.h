#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A circle of `radius` around the offset. It stays round under any scale: its world radius is
// the radius times the larger of the object's x and y scale.
class CircleCollider2D : public Clonable<CircleCollider2D, Collider2D> {
 public:
  CircleCollider2D() = default;
  CircleCollider2D(const CircleCollider2D&) = default;

  [[nodiscard]] float radius() const { return radius_; }
  void set_radius(float r) {
    radius_ = r;
    ShapeChanged();
  }

 protected:
  void LocalBox(Vector2& min, Vector2& max) const override;
  bool ContainsLocal(Vector2 p) const override { return (p - offset()).sqrMagnitude() <= radius_ * radius_; }
  [[nodiscard]] bool ContainsWorld(Vector2 world, const Matrix4x4& localToWorld) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
