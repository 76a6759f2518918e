#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Graphic;
}  // namespace engine

namespace melodeck {

// Fades a button's icon or label while the button cannot be used, so a switched-off button
// reads as off and not only its frame.
class ButtonContentFade : public engine::Component {
 public:
  static constexpr float FadedAlpha = 0.35f;

  void LateUpdate() override;

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Graphic> content;
};

}  // namespace melodeck
