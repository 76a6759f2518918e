/*
 * Measures a camera's view and tests points against it, mostly by converting between viewport
 * coordinates, which run from 0 to 1, and world space.
 */
#include "functional/CameraExtensions.h"

#include "engine/render/Camera.h"

namespace melodeck {

using engine::Vector2;
using engine::Vector3;

Vector2 CameraExtensions::GetScreenSizeInWorldUnits(const engine::Camera& camera) {
  Vector3 p11 = camera.ViewportToWorldPoint({1, 1, 0});
  Vector3 p00 = camera.ViewportToWorldPoint({0, 0, 0});
  // Differences along the world axes, so a rotated camera changes the result, unlike the edge
  // lengths in GetViewportSizeInWorldUnits.
  return {p11.x - p00.x, p11.y - p00.y};
}

Vector2 CameraExtensions::GetViewHalfSizeInPixels(const engine::Camera& camera) {
  float size = camera.orthographicSize();
  // Size 5 on a 1920 by 1080 target gives about (8.89, 5); the casts prevent integer division.
  return {size * static_cast<float>(camera.targetWidth()) / static_cast<float>(camera.targetHeight()), size};
}

Vector2 CameraExtensions::GetViewportSizeInWorldUnits(const engine::Camera& camera) {
  float z = camera.nearClipPlane();
  Vector3 p00 = camera.ViewportToWorldPoint({0, 0, z});
  Vector3 p10 = camera.ViewportToWorldPoint({1, 0, z});
  Vector3 p11 = camera.ViewportToWorldPoint({1, 1, z});
  return {(p10 - p00).magnitude(), (p11 - p10).magnitude()};
}

bool CameraExtensions::IsWorldPointVisible(const engine::Camera& camera, Vector3 worldPoint, bool visibleIfBehind) {
  Vector3 v = camera.WorldToViewportPoint(worldPoint);
  // Points exactly on the viewport's border count as visible.
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && (v.z >= 0 || visibleIfBehind);
}

}  // namespace melodeck
