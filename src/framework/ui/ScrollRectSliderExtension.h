#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace melodeck {

// Drives a scroll view from separate sliders and back, and hides a slider whose axis has
// nothing to scroll.
class ScrollRectSliderExtension : public engine::Component {
 public:
  engine::Ref<engine::Slider> VerticalSlider;
  engine::Ref<engine::Slider> HorizontalSlider;
  // This object's scroll view when unset.
  engine::Ref<engine::ScrollRect> scrollRect;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  int verticalListener_ = 0;
  int horizontalListener_ = 0;
  int scrollListener_ = 0;
};

}  // namespace melodeck
