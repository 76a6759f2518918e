#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// A component that can refuse raycasts on the graphics below it (a canvas group, a mask).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  [[nodiscard]] virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
