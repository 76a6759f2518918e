/*
 * Fits a dialog's width to the screen's aspect ratio and keeps its height. The ratio is measured
 * on Awake and OnEnable; while enabled, size change events deliver new ones.
 */
#include "editing/components/ChoiceDialogResizer.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace melodeck {

float ChoiceDialogResizer::WidthFor(float aspectRatio) {
  // Blends linearly from the narrow width at ratio 1 to the wide one at about 1.78, clamped
  // outside; 1.3888889 gives t = 0.5, the midpoint.
  const float t = std::clamp((aspectRatio - 1.0f) / 0.7777778f, 0.0f, 1.0f);
  return kNarrowWidth + (kWideWidth - kNarrowWidth) * t;
}

void ChoiceDialogResizer::Resize(float aspectRatio) {
  if (!dialogTransform) return;
  dialogTransform->set_sizeDelta({WidthFor(aspectRatio), dialogTransform->sizeDelta().y});
}

namespace {
float ScreenAspectRatio() {
  const engine::Vector2 screen = engine::Canvas::ScreenSize();
  return screen.y > 0 ? screen.x / screen.y : 1.0f;
}
}  // namespace

void ChoiceDialogResizer::Awake() { Resize(ScreenAspectRatio()); }

// Also when enabled, for a panel set after the component was added to an inactive object.
void ChoiceDialogResizer::OnEnable() {
  Resize(ScreenAspectRatio());
  // The handler is stored because OnDisable needs it to unsubscribe.
  handler_ = Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(
      this, &ChoiceDialogResizer::OnScreenSizeChanged);
  ScreenManager::ScreenSizeChanged.Add(handler_);
}

void ChoiceDialogResizer::OnDisable() { ScreenManager::ScreenSizeChanged.Remove(handler_); }

void ChoiceDialogResizer::OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args) {
  Resize(args.AspectRatio);
}

}  // namespace melodeck
