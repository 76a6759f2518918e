/*
 * Places a magnifier image near a drag point in world space. SetPosition aims the preview camera,
 * sizes the image from the main camera's zoom, then offsets it from the pivot and corrects the
 * spot against the view's edges.
 */
#include "framework/ui/LensPreview.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "functional/CameraExtensions.h"
#include "functional/TransformExtensions.h"

namespace melodeck {

void LensPreview::SetEnabled(bool enabled) {
  if (!previewCamera || previewCamera->enabled() == enabled) return;
  previewCamera->set_enabled(enabled);
  if (previewImage) previewImage->gameObject().SetActive(enabled);
}

void LensPreview::SetPosition(engine::Vector2 viewPosition, engine::Vector2 imagePivotPosition) {
  if (!previewCamera || !mainCamera || !previewImage) return;
  // Within its parent, which sets the camera's distance from the sheet.
  previewCamera->transform().set_localPosition({viewPosition.x, viewPosition.y, 0.0f});
  const float size = mainCamera->orthographicSize();
  // k shrinks as the view widens: an orthographic size of 5.12 gives k 0.5 and an x scale of 2.0,
  // while sizes up to 2.56 give 1 and 1.25.
  const float k = size > 0.0f ? std::clamp(2.56f / size, 0.0f, 1.0f) : 1.0f;
  TransformExtensions::SetLocalScaleXAndKeepAspect2D(*previewImage, 2.75f - 1.5f * k);

  const engine::Vector3 scale = previewImage->localScale();
  const float sx = scale.x, sy = scale.y;
  const engine::Vector3 c = mainCamera->transform().position();
  const engine::Vector2 view = CameraExtensions::GetScreenSizeInWorldUnits(*mainCamera);
  const float top = c.y + view.y / 2, bottom = c.y - view.y / 2, right = c.x + view.x / 2, left = c.x - view.x / 2;
  float x = imagePivotPosition.x, y = imagePivotPosition.y + 3.0f - k;
  // Pushing the image down would bring it over the pivot, so it also moves left by the overflow,
  // at most its own width.
  if (y + sy / 2 > top) {
    const float overflow = y + sy / 2 - top;
    y = top - sy / 2;
    x -= std::min(overflow, sx);
  } else if (y - sy / 2 < bottom) {
    const float overflow = bottom - (y - sy / 2);
    y = bottom + sy / 2;
    x -= std::min(overflow, sx);
  }
  if (x + sx / 2 > right) x = right - sx / 2;
  else if (x - sx / 2 < left) x = left + sx / 2;
  previewImage->set_position({x, y, -5.0f});
}

}  // namespace melodeck
