#pragma once

#include "framework/screen/AspectRatioFitterBase.h"

namespace melodeck {

// Scales its object for aspect ratios above a maximum (or below a minimum).
class AspectRatioFitterByScale : public AspectRatioFitterBase {
 public:
  void Setup() override {}
  void ProcessAspectRatio(float aspectRatio) override;
  [[nodiscard]] float ScaleFor(float aspectRatio) const;

  float scaleMultiplier = 1.0f;
  bool invertScaling = false;
  bool scaleIfAboveMax = true;
  float maxAspectRatioLowerBound = 16.0f / 9.0f;
  float maxAspectRatioUpperBound = 0.0f;
  bool scaleIfBelowMin = false;
  float minAspectRatioUpperBound = 16.0f / 9.0f;
  float minAspectRatioLowerBound = 0.0f;
};

}  // namespace melodeck
