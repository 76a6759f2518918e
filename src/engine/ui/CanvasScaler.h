#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// Sets the scale factor of the canvas on its object from the screen size.
class CanvasScaler : public Clonable<CanvasScaler> {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  CanvasScaler() { receivesUpdates_ = false; }

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 matches the width, 1 the height, in between a logarithmic blend.
  float matchWidthOrHeight = 0.0f;
  float referencePixelsPerUnit = 100.0f;

  // The scale factor for a screen of `screen` pixels.
  [[nodiscard]] float ScaleFor(Vector2 screen) const;
  // Applies it to the canvas; the canvas calls this before each pass.
  void Handle();
};

}  // namespace engine
