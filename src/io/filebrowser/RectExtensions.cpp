/*
 * Carries points and rectangles from one transform's local space to another's by way of world
 * space.
 */
#include "io/filebrowser/RectExtensions.h"

#include "engine/render/TransformMatrix.h"
#include "engine/ui/RectTransform.h"

namespace melodeck {

engine::Matrix4x4 RectExtensions::TransformTo(const engine::Transform& from, const engine::Transform& to) {
  return engine::LocalToWorldMatrix(to).inverse() * engine::LocalToWorldMatrix(from);
}

engine::Rect RectExtensions::RectRelativeTo(const engine::RectTransform& transform, const engine::Transform& to) {
  const engine::Matrix4x4 matrix = TransformTo(transform, to);
  const engine::Vector2 min = transform.rectMin(), max = transform.rectMax();
  // Only two opposite corners are carried: at twice the scale, (0, 0) and (10, 5) give a 20 by 10
  // rectangle, and a mirrored axis gives a negative size.
  const engine::Vector3 a = matrix.MultiplyPoint({min.x, min.y, 0});
  const engine::Vector3 b = matrix.MultiplyPoint({max.x, max.y, 0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace melodeck
