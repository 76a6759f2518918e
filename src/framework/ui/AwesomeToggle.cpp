/*
 * Holds an on/off state that clicks, submits and code change through Set, which keeps the group
 * and the sprite in step. The toggle is in its group's list only while enabled; the _group
 * reference survives disabling, which lets OnEnable register again.
 */
#include "framework/ui/AwesomeToggle.h"

#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace melodeck {

// The group is stored by SetToggleGroup, after the toggle has left its old group.
void AwesomeToggle::set_group(AwesomeToggleGroup* group) { SetToggleGroup(group, true); }

void AwesomeToggle::SetToggleGroup(AwesomeToggleGroup* newGroup, bool setMemberValue) {
  AwesomeToggleGroup* old = _group.get();
  if (old != nullptr) old->UnregisterToggle(this);
  if (setMemberValue) _group = newGroup;
  if (newGroup != nullptr && isActiveAndEnabled()) newGroup->RegisterToggle(this);
  // Registration comes first because NotifyToggleOn throws for a toggle outside the list. On
  // enabling, old and new group are the same, so nothing is switched off.
  if (newGroup != nullptr && newGroup != old && _isOn && isActiveAndEnabled()) newGroup->NotifyToggleOn(this);
}

void AwesomeToggle::Set(bool value, bool sendCallback) {
  if (value == _isOn) return;
  // Stored before the group is told: the other toggles go off through their own Set, and there
  // AnyTogglesOn must already find this one on, or they would turn themselves on again.
  _isOn = value;
  if (AwesomeToggleGroup* g = _group.get(); g != nullptr && isActiveAndEnabled()) {
    if (_isOn) {
      g->NotifyToggleOn(this);
    } else if (!g->AnyTogglesOn() && !g->allowSwitchOff()) {
      // The last toggle on may not go off, so the state returns to true. The callback below still
      // fires, with true.
      _isOn = true;
      g->NotifyToggleOn(this);
    }
  }
  if (sendCallback) onValueChanged.Invoke(_isOn);
  UpdateSprite();
}

void AwesomeToggle::UpdateSprite() {
  if (engine::Image* img = image()) {
    const auto& sprite = _isOn ? UpSpriteForOnState : UpSpriteForOffState;
    if (sprite) img->set_sprite(sprite);
  }
  spriteState.disabledSprite = DisabledSprite;
}

void AwesomeToggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Set(!_isOn, true);
}

void AwesomeToggle::OnPointerClick(engine::PointerEventData& eventData) {
  if (eventData.button != engine::PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void AwesomeToggle::OnSubmit(engine::BaseEventData&) { InternalToggle(); }

void AwesomeToggle::OnPointerDown(engine::PointerEventData& eventData) {
  if (IsInteractable() && eventData.button == engine::PointerEventData::InputButton::Left) {
    // Picked before the base class handles the press, so that it matches the current state.
    spriteState.pressedSprite = _isOn ? DownSpriteForOnState : DownSpriteForOffState;
  }
  Selectable::OnPointerDown(eventData);
}

void AwesomeToggle::OnEnable() {
  Selectable::OnEnable();
  SetToggleGroup(_group.get(), false);
  if (spriteListener_ == 0) spriteListener_ = onValueChanged.AddListener([this](bool) { UpdateSprite(); });
  UpdateSprite();
}

void AwesomeToggle::OnDisable() {
  if (spriteListener_ != 0) onValueChanged.RemoveListener(spriteListener_);
  spriteListener_ = 0;
  if (_group) _group->UnregisterToggle(this);
  Selectable::OnDisable();
}

}  // namespace melodeck
