#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/AwesomeToggle.h"

namespace melodeck {

// Shows one icon glyph while a toggle is on and another while it is off (play and pause), also
// when the toggle is set without its callback.
class ToggleGlyph : public engine::Component {
 public:
  engine::Ref<AwesomeToggle> toggle;
  engine::Ref<engine::Text> icon;
  std::string glyphWhenOn;
  std::string glyphWhenOff;

  void LateUpdate() override {
    if (!toggle || !icon) return;
    const std::string& glyph = toggle->isOn() ? glyphWhenOn : glyphWhenOff;
    if (icon->text() != glyph) icon->set_text(glyph);
  }
};

}  // namespace melodeck
