/*
 * Enlarges a camera's orthographic size on narrow screens so that size times aspect ratio, and so
 * the visible width, stays constant.
 */
#include "framework/screen/AspectRatioFitterByOrthographicSize.h"

namespace melodeck {

void AspectRatioFitterByOrthographicSize::Setup() {
  thisCamera = GetComponent<engine::Camera>();
  originalOrthographicSize = useOverride ? originalOrthographicSizeOverride : (thisCamera ? thisCamera->orthographicSize() : 5.0f);
}

void AspectRatioFitterByOrthographicSize::ProcessAspectRatio(float a) {
  if (!thisCamera) return;
  if (a < minAspectRatioUpperBound) {
    // A lower bound of 0 means no limit. At 4:3 with size 5 and bound 16:9 the result is about
    // 6.67.
    float e = minAspectRatioLowerBound != 0 && a <= minAspectRatioLowerBound ? minAspectRatioLowerBound : a;
    thisCamera->set_orthographicSize(originalOrthographicSize * minAspectRatioUpperBound / e);
  } else {
    thisCamera->set_orthographicSize(originalOrthographicSize);
  }
}

}  // namespace melodeck
