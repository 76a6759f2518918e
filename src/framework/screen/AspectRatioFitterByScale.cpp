/*
 * Derives a uniform x and y scale from how far the aspect ratio lies beyond a bound.
 */
#include "framework/screen/AspectRatioFitterByScale.h"

#include "engine/core/Transform.h"

namespace melodeck {

float AspectRatioFitterByScale::ScaleFor(float a) const {
  float s = 1.0f;
  if (scaleIfAboveMax && a > maxAspectRatioLowerBound) {
    // An upper bound of 0 means no cap. For a ratio of 2 and a lower bound of 16:9, s is about
    // 0.889, or 1.125 when inverted.
    float e = maxAspectRatioUpperBound != 0 && a >= maxAspectRatioUpperBound ? maxAspectRatioUpperBound : a;
    s = maxAspectRatioLowerBound / e;
  } else if (scaleIfBelowMin && a < minAspectRatioUpperBound) {
    float e = minAspectRatioLowerBound != 0 && a <= minAspectRatioLowerBound ? minAspectRatioLowerBound : a;
    s = minAspectRatioUpperBound / e;
  } else {
    return 1.0f;
  }
  return invertScaling ? 1.0f / s : s;
}

void AspectRatioFitterByScale::ProcessAspectRatio(float a) {
  float s = ScaleFor(a);
  transform().set_localScale({scaleMultiplier * s, scaleMultiplier * s, 1});
}

}  // namespace melodeck
