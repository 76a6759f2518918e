#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics2d/Physics2D.h"
#include "functional/Ray2D.h"

namespace engine {
class Collider2D;
}

namespace melodeck {

class Physics2DExtension {
 public:
  // Casts the ray against `collider` alone, up to `maxDistance`; a ray that starts inside the
  // shape hits at its origin. Writes the hit into `hitInfo` and returns whether there was one.
  // Disabled colliders and inactive objects are never hit.
  static bool Raycast(const engine::Collider2D& collider, const Ray2D& ray, engine::RaycastHit2D& hitInfo, float maxDistance);
};

}  // namespace melodeck
