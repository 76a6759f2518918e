#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/screen/AspectRatioFitterBase.h"

namespace melodeck {

// Shows more of the scene vertically on screens narrower than minAspectRatioUpperBound.
class AspectRatioFitterByOrthographicSize : public AspectRatioFitterBase {
 public:
  void Setup() override;
  void ProcessAspectRatio(float aspectRatio) override;

  bool useOverride = false;
  float originalOrthographicSizeOverride = 5.0f;
  float minAspectRatioUpperBound = 16.0f / 9.0f;
  float minAspectRatioLowerBound = 0.0f;
  engine::Ref<engine::Camera> thisCamera;
  float originalOrthographicSize = 5.0f;
};

}  // namespace melodeck
