/*
 * While enabled, lets a screen point pass only if it falls inside the mask's own rectangle.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform& RectMask2D::rectTransform() const { return dynamic_cast<RectTransform&>(transform()); }

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  // A disabled or inactive mask filters nothing, so the point passes.
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

}  // namespace engine
