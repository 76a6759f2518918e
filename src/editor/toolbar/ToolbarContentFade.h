#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace melodeck {

// Fades the icon and caption of a toolbar control while it cannot be used.
class ToolbarContentFade : public engine::Component {
 public:
  static constexpr float FadedAlpha = 0.35f;

  engine::Ref<engine::Selectable> control;
  std::vector<engine::Ref<engine::Graphic>> contents;

  void LateUpdate() override {
    if (!control) return;
    const float alpha = control->IsInteractable() ? 1.0f : FadedAlpha;
    for (const auto& graphic : contents) {
      if (graphic && graphic->color().a != alpha) graphic->set_color(graphic->color().WithAlpha(alpha));
    }
  }
};

}  // namespace melodeck
