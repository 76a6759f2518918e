#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

// An on/off control: a click or submit flips it; `graphic` (the check mark) shows when on. In a
// group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ToggleTransition { None = 0, Fade = 1 };

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Toggle(*this)); }

  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  [[nodiscard]] bool isOn() const { return isOn_; }
  void set_isOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  [[nodiscard]] ToggleGroup* group() const { return group_.get(); }
  void set_group(ToggleGroup* group) { SetToggleGroup(group, true); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 Toggle() = default;

 protected:
  Toggle(const Toggle& other);
  void OnCloned(const CloneMap& map) override;

 private:
  void Set(bool value, bool sendCallback);
  void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);
  void PlayEffect(bool instant);
  void InternalToggle();

  Ref<ToggleGroup> group_;
  bool isOn_ = true;
};

}  // namespace engine
