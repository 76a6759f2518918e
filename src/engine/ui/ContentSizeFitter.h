#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

// Sizes its own rectangle to its minimum or preferred layout size.
class ContentSizeFitter : public Clonable<ContentSizeFitter>, public ILayoutController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  ContentSizeFitter() { receivesUpdates_ = false; }
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  [[nodiscard]] bool isSelfController() const override { return true; }

 private:
  void Fit(int axis);
};

}  // namespace engine
