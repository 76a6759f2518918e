/*
 * Subscribes to two ScreenManager events in Awake and drops them in OnDestroy, with both handlers
 * ending in Apply.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/screen/ScreenManager.h"

namespace melodeck {

// Keeps a rectangle's anchors on the screen's safe area.
class SafeAreaCanvasHelper : public engine::Component {
 public:

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Takes pixels, not canvas units, and does nothing while either reference below is unset.
  void Apply(engine::Rect safeArea);

  engine::Ref<engine::RectTransform> safeAreaTransform;
  // Overwritten in Awake, so a value assigned earlier is lost.
  engine::Ref<engine::Canvas> canvas;

 private:
  void OnSafeAreaChanged(const ScreenManager::SafeAreaChangeEventArgs& args);
  void OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args);
};

}  // namespace melodeck
