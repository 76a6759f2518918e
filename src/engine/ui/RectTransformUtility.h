#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and rectangles. Without a camera (an overlay canvas) screen
// pixels are world units; with one, the camera's ray through the point meets the rectangle's plane.
class RectTransformUtility {
 public:
  [[nodiscard]] static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                                 const Camera* camera);
  [[nodiscard]] static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                                 const Camera* camera);
  [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
  [[nodiscard]] static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace engine
