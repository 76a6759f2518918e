/*
 * Computes the local box and the world-space point test of a circle whose radius follows the
 * larger absolute axis scale.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::LocalBox(Vector2& min, Vector2& max) const {
  // Big enough for the world circle under non-uniform scale.
  float sx = std::fabs(transform().lossyScale().x), sy = std::fabs(transform().lossyScale().y);
  float k = std::max(sx, sy);
  // Dividing by each axis scale cancels the matrix's own: radius 1 at scale (2, 4) gives rx = 2,
  // ry = 1, both 4 in world units.
  float rx = sx > 0 ? radius_ * k / sx : 0, ry = sy > 0 ? radius_ * k / sy : 0;
  min = offset() - Vector2(rx, ry);
  max = offset() + Vector2(rx, ry);
}

bool CircleCollider2D::ContainsWorld(Vector2 world, const Matrix4x4& m) const {
  Vector3 center = m.MultiplyPoint3x4({offset().x, offset().y, 0});
  Vector3 s = transform().lossyScale();
  float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
  float dx = world.x - center.x, dy = world.y - center.y;
  return dx * dx + dy * dy <= r * r;
}

}  // namespace engine
