#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace melodeck {

class CameraExtensions {
 public:
  // The world distance between viewport corners (0, 0) and (1, 1) at depth 0.
  [[nodiscard]] static engine::Vector2 GetScreenSizeInWorldUnits(const engine::Camera& camera);
  // (orthographic size × width ÷ height, orthographic size) of the camera's screen: the half
  // extents of an orthographic view in world units.
  [[nodiscard]] static engine::Vector2 GetViewHalfSizeInPixels(const engine::Camera& camera);
  // The lengths of the viewport's bottom and right edges at the near clip plane.
  [[nodiscard]] static engine::Vector2 GetViewportSizeInWorldUnits(const engine::Camera& camera);
  // Whether the point lies inside the viewport (and in front of the camera unless
  // `visibleIfBehind`).
  [[nodiscard]] static bool IsWorldPointVisible(const engine::Camera& camera, engine::Vector3 worldPoint, bool visibleIfBehind = false);
};

}  // namespace melodeck
