#pragma once

#include "engine/core/Component.h"
#include "framework/screen/ScreenManager.h"

namespace melodeck {

// Adapts one piece of the scene to the screen's aspect ratio: once when created, then on every
// screen size change.
class AspectRatioFitterBase : public engine::Component {
 public:

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  virtual void Setup() = 0;
  virtual void ProcessAspectRatio(float aspectRatio) = 0;

 private:
  void OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args);
  bool subscribed_ = false;
};

}  // namespace melodeck
