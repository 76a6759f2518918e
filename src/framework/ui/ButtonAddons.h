#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "framework/input/IInputMapper.h"
#include "framework/input/InputContext.h"
#include "framework/input/KeyState.h"

namespace melodeck {

// Makes a button feel alive and keyboard-friendly: a scale animation on hover and press, a
// localised tooltip (after a hover delay with a mouse, on a long press with touch), sounds on
// press, release and click, and keys or logical buttons that press it through an input context.
class ButtonAddons : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IPointerLongPressHandler,
                     public engine::ISubmitHandler,
                     public IInputMapper {
 public:
  struct PitchRange {
    float MinPitch = 0.9f;
    float MaxPitch = 1.5f;
  };

  ButtonAddons() { receivesUpdates_ = false; }
  // A copy takes the settings, not a press in progress or the input mappings.
  ButtonAddons(const ButtonAddons& other);
  ButtonAddons& operator=(const ButtonAddons&) = delete;
  ~ButtonAddons() override;

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerLongPress(engine::PointerEventData& eventData) override;
  void OnSubmit(engine::BaseEventData& eventData) override;
  // Registers the key and button mappings when they are on.
  void Register(IInputContext& context) override;

  // Plays `sound` through the sounds player at the configured volume, at pitch 1 or a random one.
  void PlayButtonSound(const std::shared_ptr<const engine::AudioClip>& sound) const;
  // Active and enabled, with no selectable or an interactable one.
  [[nodiscard]] bool IsEnabled() const;

  [[nodiscard]] bool EnableTooltip() const { return enableTooltip; }
  void SetEnableTooltip(bool value) { enableTooltip = value; }
  [[nodiscard]] const std::string& TranslationID() const { return translationID; }
  void SetTranslationID(std::string id) { translationID = std::move(id); }
  // The record of the pointer events this button sends itself, made for the current event system.
  [[nodiscard]] engine::PointerEventData& EventData();
  [[nodiscard]] bool isHovering() const { return isHovering_; }
  [[nodiscard]] bool isPressing() const { return isPressing_; }
  [[nodiscard]] engine::Selectable* selectable() const { return selectable_.get(); }

  bool enableTooltip = false;
  std::string translationID;

  bool enableKeyMapping = false;
  std::vector<engine::KeyCode> keys;
  std::vector<std::string> inputNames;
  bool actOnUpAndDown = false;

  bool enableAnimation = true;
  // The object scaled; this object's transform when unset.
  engine::Ref<engine::Transform> targetTransform;
  engine::Vector2 baseScale{1.0f, 1.0f};
  engine::Vector2 hoverScaleMultiplier{1.1f, 1.1f};
  engine::Vector2 pressedScaleMultiplier{1.05f, 1.05f};
  float animationDuration = 0.1f;

  bool enableSounds = true;
  std::shared_ptr<const engine::AudioClip> clickSound;
  std::shared_ptr<const engine::AudioClip> downSound;
  std::shared_ptr<const engine::AudioClip> upSound;
  bool useRandomPitch = false;
  PitchRange randomPitchRange;

  // Replace the button's own sound playing when set.
  std::function<void()> PlayClickSound;
  std::function<void()> PlayDownSound;
  std::function<void()> PlayUpSound;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCloned(const engine::CloneMap& map) override { Remap(targetTransform, map); }

 private:
  enum class Sound { Down, Up, Click };

  [[nodiscard]] engine::Transform& Target() const;
  void SetHover(bool hovering);
  void SetPressing(bool pressing);
  void AnimateTo(engine::Vector2 scale);
  void PlaySound(Sound sound);
  void StartHoverTooltip(const engine::PointerEventData& eventData);
  void ShowTooltip(const engine::PointerEventData& eventData);
  void HideTooltip();
  static engine::Routine WaitForHoverDelay(engine::Ref<ButtonAddons> self, engine::PointerEventData eventData);

  bool OnKeyPress(engine::KeyCode key, KeyState state);
  bool OnKeyRelease(engine::KeyCode key, KeyState state);
  bool OnKeySubmit(engine::KeyCode key, KeyState state);
  bool OnInputPress(const std::string& input, KeyState state);
  bool OnInputRelease(const std::string& input, KeyState state);
  bool OnInputSubmit(const std::string& input, KeyState state);
  bool Press();
  bool Release();
  bool Submit();
  void RemoveInputMappings();

  engine::Ref<engine::Selectable> selectable_;
  bool canExit_ = false;
  bool canRelease_ = false;
  bool canClick_ = false;
  bool isHovering_ = false;
  bool isPressing_ = false;
  engine::RoutineHandle waitForHoverDelayRoutine_;
  // The context the mappings went to; shared with its owner when one holds it, so that the
  // listeners can be removed whatever is destroyed first.
  IInputContext* context_ = nullptr;
  std::shared_ptr<InputContext> contextOwner_;
  std::unique_ptr<engine::PointerEventData> eventData_;
};

}  // namespace melodeck
