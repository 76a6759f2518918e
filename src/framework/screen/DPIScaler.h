#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/screen/ScreenManager.h"

namespace melodeck {

// Raises a canvas scaler's reference height on large screens (by the UI scale multiplier), so
// their controls are drawn relatively smaller.
class DPIScaler : public engine::Component {
 public:

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Apply();

  float normalReferenceHeight = 512.0f;
  bool forceReferenceHeight = false;
  float forcedReferenceHeight = 512.0f;
  engine::Ref<engine::CanvasScaler> canvasScaler;

 private:
  void OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args);
};

}  // namespace melodeck
