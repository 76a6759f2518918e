#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "framework/ui/AwesomeToggleGroup.h"
#include "framework/ui/IToggle.h"

namespace melodeck {

// A toggle drawn by sprites: an up and a down sprite for each state (the down one while
// pressed) and one when disabled; optionally one of a group.
class AwesomeToggle : public engine::Selectable, public IToggle, public engine::IPointerClickHandler, public engine::ISubmitHandler {
 public:
  using AwesomeToggleEvent = engine::UIEvent<bool>;

  std::shared_ptr<engine::Sprite> UpSpriteForOffState;
  std::shared_ptr<engine::Sprite> DownSpriteForOffState;
  std::shared_ptr<engine::Sprite> UpSpriteForOnState;
  std::shared_ptr<engine::Sprite> DownSpriteForOnState;
  std::shared_ptr<engine::Sprite> DisabledSprite;
  AwesomeToggleEvent onValueChanged;

  [[nodiscard]] bool isOn() const override { return _isOn; }
  void set_isOn(bool value) override { Set(value, true); }
  // Shows a state without reacting to it.
  void SetIsOnWithoutCallback(bool isOn) { Set(isOn, false); }
  [[nodiscard]] AwesomeToggleGroup* group() const { return _group.get(); }
  void set_group(AwesomeToggleGroup* group);

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnSubmit(engine::BaseEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool value, bool sendCallback);
  void SetToggleGroup(AwesomeToggleGroup* newGroup, bool setMemberValue);
  void InternalToggle();
  void UpdateSprite();

  engine::Ref<AwesomeToggleGroup> _group;
  bool _isOn = false;
  int spriteListener_ = 0;
};

}  // namespace melodeck
