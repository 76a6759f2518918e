#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class RectTransform;

// Clips the graphics below it to its rectangle, for drawing and for raycasts.
class RectMask2D : public Clonable<RectMask2D>, public ICanvasRaycastFilter {
 public:
  RectMask2D() { receivesUpdates_ = false; }
  [[nodiscard]] bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
  [[nodiscard]] RectTransform& rectTransform() const;
};

}  // namespace engine
