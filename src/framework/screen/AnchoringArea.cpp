/*
 * Works out a rectangle size from the clamped aspect ratio and writes it as sizeDelta.
 */
#include "framework/screen/AnchoringArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/screen/AspectRatioConfiguration.h"

namespace melodeck {

void AnchoringArea::Setup() {
  if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
  // Forced limits replace the object's own, and must do so here because the first sizing follows
  // Setup directly.
  if (AspectRatioConfiguration::ForceLimitAspectRatios) {
    maxAspectRatio = AspectRatioConfiguration::ForcedMaxAspectRatio;
    minAspectRatio = AspectRatioConfiguration::ForcedMinAspectRatio;
  }
}

engine::Vector2 AnchoringArea::SizeFor(float aspectRatio) const {
  float c = aspectRatio < minAspectRatio ? minAspectRatio : (aspectRatio > maxAspectRatio ? maxAspectRatio : aspectRatio);
  // With 1920x1080, a ratio of 2 gives r = 1.125 and 2160x1080, while 4:3 gives r = 0.75 and
  // 1920x1440.
  float r = c / (referenceResolution.x / referenceResolution.y);
  return r > 1 ? engine::Vector2(referenceResolution.x * r, referenceResolution.y) : engine::Vector2(referenceResolution.x, referenceResolution.y / r);
}

void AnchoringArea::ProcessAspectRatio(float aspectRatio) {
  if (rectTransform) rectTransform->set_sizeDelta(SizeFor(aspectRatio));
}

}  // namespace melodeck
