#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace melodeck {

class RectExtensions {
 public:
  // From `from`'s local space into `to`'s: to's world-to-local after from's local-to-world.
  [[nodiscard]] static engine::Matrix4x4 TransformTo(const engine::Transform& from, const engine::Transform& to);
  // The rectangle of `transform` in `to`'s local space, between its carried lower-left and
  // upper-right corners.
  [[nodiscard]] static engine::Rect RectRelativeTo(const engine::RectTransform& transform, const engine::Transform& to);
};

}  // namespace melodeck
