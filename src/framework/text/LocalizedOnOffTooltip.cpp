/*
 * Copies one of two translation ids into the button's tooltip id when the toggle reports a change,
 * and once in Awake for its present state. Without a toggle nothing is subscribed and the id stays
 * as it was.
 */
#include "framework/text/LocalizedOnOffTooltip.h"

#include "engine/core/GameObject.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/ButtonAddons.h"

namespace melodeck {

void LocalizedOnOffTooltip::Awake() {
  buttonAddons_ = gameObject().GetComponent<ButtonAddons>();
  toggle_ = gameObject().GetComponent<AwesomeToggle>();
  if (!toggle_) return;
  engine::Ref<LocalizedOnOffTooltip> self(this);
  // The handler checks its Ref, so it does nothing once the component is gone.
  listener_ = toggle_->onValueChanged.AddListener([self](bool isOn) {
    if (self) self->OnToggleState(isOn);
  });
  OnToggleState(toggle_->isOn());
}

void LocalizedOnOffTooltip::OnDestroy() {
  if (toggle_ && listener_ != 0) toggle_->onValueChanged.RemoveListener(listener_);
}

void LocalizedOnOffTooltip::OnToggleState(bool isOn) {
  if (buttonAddons_) buttonAddons_->translationID = isOn ? translationPathWhenOn : translationPathWhenOff;
}

}  // namespace melodeck
