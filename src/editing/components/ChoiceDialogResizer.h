#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/Callback.h"
#include "framework/screen/ScreenManager.h"

namespace engine {
class RectTransform;
}

namespace melodeck {

// Widens a choice dialog's panel with the screen's aspect ratio: 480 at a square screen or
// narrower, 600 at 16:9 or wider, in between in proportion; the height is kept.
class ChoiceDialogResizer : public engine::Component {
 public:
  static constexpr float kNarrowWidth = 480;
  static constexpr float kWideWidth = 600;

  engine::Ref<engine::RectTransform> dialogTransform;

  ChoiceDialogResizer() { receivesUpdates_ = false; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  [[nodiscard]] static float WidthFor(float aspectRatio);
  void Resize(float aspectRatio);

 private:
  void OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args);

  Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)> handler_;
};

}  // namespace melodeck
