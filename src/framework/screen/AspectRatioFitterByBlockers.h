#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "framework/screen/AspectRatioConfiguration.h"
#include "framework/screen/AspectRatioFitterBase.h"

namespace melodeck {

// Covers everything outside a window of the reference resolution's extent (grown for the
// clamped aspect ratio) with four blockers inside a 100000-unit square.
class AspectRatioFitterByBlockers : public AspectRatioFitterBase {
 public:
  static constexpr float BlockerSpan = 100000.0f;

  void Setup() override;
  void ProcessAspectRatio(float aspectRatio) override;

  engine::Vector2 referenceResolution{1920, 1080};
  float maxAspectRatio = AspectRatioConfiguration::ForcedMaxAspectRatio;
  float minAspectRatio = AspectRatioConfiguration::ForcedMinAspectRatio;
  // Children 0 to 3: top, right, bottom, left.
  engine::Ref<engine::Transform> blockersParent;
  engine::Ref<engine::Transform> topBlocker, rightBlocker, bottomBlocker, leftBlocker;
};

}  // namespace melodeck
