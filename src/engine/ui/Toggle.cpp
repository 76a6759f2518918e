/*
 * Keeps an on/off state in step with its check mark and its group. Clicks, submits and the setters
 * meet in Set(), which lets the group switch the others off before the effect plays and listeners
 * are told. Enabling joins the group and disabling leaves it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// Both references still point at the original's objects until OnCloned() remaps them.
// onValueChanged is left out, so the copy starts without listeners.
Toggle::Toggle(const Toggle& other)
    : Selectable(other), toggleTransition(other.toggleTransition), graphic(other.graphic), group_(other.group_), isOn_(other.isOn_) {}

void Toggle::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  Remap(graphic, map);
  Remap(group_, map);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetToggleGroup(group_.get(), false);
  PlayEffect(true);
}

void Toggle::OnDisable() {
  // Leaves the group but keeps group_, so the next OnEnable() can join it again.
  SetToggleGroup(nullptr, false);
  Selectable::OnDisable();
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  if (setMemberValue) group_ = newGroup;
  if (newGroup != nullptr && isActiveAndEnabled()) newGroup->RegisterToggle(this);
  // Must follow the registration, since NotifyToggleOn() throws for a toggle it does not hold.
  if (newGroup != nullptr && isOn_ && isActiveAndEnabled()) newGroup->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback) {
  if (isOn_ == value) return;
  isOn_ = value;
  ToggleGroup* g = group_.get();
  if (g != nullptr && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // The last toggle on goes back to on when the group forbids none; listeners then receive true.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  PlayEffect(toggleTransition == ToggleTransition::None);
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

}  // namespace engine
