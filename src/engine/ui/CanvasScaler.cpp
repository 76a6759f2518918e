/*
 * Turns the screen size into a scale and writes it to the root canvas, leaving nested canvases
 * alone.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float w = screen.x / referenceResolution.x;
  float h = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(w, h);
    case ScreenMatchMode::Shrink: return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // The blend runs on logarithms, so doubling one side and halving the other cancel out at
      // 0.5. A 1600x600 screen against 800x600 has ratios 2 and 1, logs 1 and 0, and gives 2^0.5,
      // about 1.41.
      float blended = Mathf::Lerp(std::log2(w), std::log2(h), matchWidthOrHeight);
      return std::pow(2.0f, blended);
    }
  }
}

void CanvasScaler::Handle() {
  auto* canvas = GetComponent<Canvas>();
  if (canvas == nullptr || !canvas->isRootCanvas()) return;
  canvas->set_scaleFactor(ScaleFor(Canvas::ScreenSize()));
  canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace engine
