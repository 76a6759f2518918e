#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "framework/screen/AspectRatioFitterBase.h"

namespace melodeck {

// Keeps the reference resolution's extent in one direction and grows the rectangle in the
// other, for aspect ratios clamped to [minAspectRatio, maxAspectRatio].
class AnchoringArea : public AspectRatioFitterBase {
 public:
  void Setup() override;
  void ProcessAspectRatio(float aspectRatio) override;
  // The size for an aspect ratio.
  [[nodiscard]] engine::Vector2 SizeFor(float aspectRatio) const;

  engine::Vector2 referenceResolution{1920, 1080};
  float maxAspectRatio = 2.5f;
  float minAspectRatio = 1.0f;
  engine::Ref<engine::RectTransform> rectTransform;
};

}  // namespace melodeck
