/*
 * Turns screen points into points on a rectangle's plane and back to screen. The containment test
 * builds on the local conversion, which builds on the world one, so a ray that misses the plane
 * passes up as an empty optional and ends as false.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                               const Camera* camera) {
  // Without a camera the ray starts far back on z and runs forward through the pixel.
  Vector3 origin(screenPoint.x, screenPoint.y, -100000.0f);
  Vector3 direction = Vector3::forward();
  if (camera != nullptr) {
    // An orthographic camera's ray starts on its near plane and runs along its view.
    origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->nearClipPlane()});
    direction = camera->transform().forward();
  }
  Vector3 normal = rect.rotation() * Vector3(0, 0, -1);
  float denom = Vector3::Dot(normal, direction);
  // The ray runs nearly parallel to the plane, so there is no usable meeting point and the
  // division below would blow up.
  if (std::fabs(denom) < 1e-6f) return std::nullopt;
  float t = Vector3::Dot(normal, rect.position() - origin) / denom;
  return origin + direction * t;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                               const Camera* camera) {
  auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
  if (!world) return std::nullopt;
  // In local space the plane is z = 0, so x and y can be compared with the rectangle directly.
  Vector3 local = rect.InverseTransformPoint(*world);
  return Vector2(local.x, local.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
  auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
  return local && rect.RectContains(*local);
}

// Drops the depth and keeps only x and y.
Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (camera != nullptr) {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  return {world.x, world.y};
}

}  // namespace engine
