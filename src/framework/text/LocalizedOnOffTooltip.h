#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace melodeck {

class AwesomeToggle;
class ButtonAddons;

// Gives a toggle button the tooltip id of its state.
class LocalizedOnOffTooltip : public engine::Component {
 public:
  LocalizedOnOffTooltip() { receivesUpdates_ = false; }

  std::string translationPathWhenOn;
  std::string translationPathWhenOff;

  void Awake() override;
  void OnDestroy() override;
  void OnToggleState(bool isOn);

 private:
  engine::Ref<ButtonAddons> buttonAddons_;
  engine::Ref<AwesomeToggle> toggle_;
  int listener_ = 0;
};

}  // namespace melodeck
