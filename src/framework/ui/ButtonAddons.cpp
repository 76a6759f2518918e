/*
 * Adds animation, sounds, a tooltip and key mappings to a button. The pointer handlers are chained
 * by flags: Enter permits Exit, Down permits Up or a long press, and Up permits Click, so an event
 * without its forerunner does nothing. Mapped keys are replayed on the object as pointer events,
 * or as one submit, depending on actOnUpAndDown, and so reach the same handlers as the mouse. A
 * tooltip waits for a delay in mouse mode and for a long press in touch mode.
 */
#include "framework/ui/ButtonAddons.h"

#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/Language.h"
#include "framework/audio/SoundsPlayer.h"
#include "framework/input/InputContextComponent.h"
#include "framework/input/MouseSimulator.h"
#include "framework/input/PointerInput.h"
#include "framework/ui/ButtonAddonsConfiguration.h"
#include "framework/ui/TooltipsManager.h"
#include "functional/RandomSource.h"

namespace melodeck {

using engine::ExecuteEvents;
using engine::PointerEventData;

namespace {
bool Left(const PointerEventData& e) { return e.button == PointerEventData::InputButton::Left; }
}  // namespace

ButtonAddons::~ButtonAddons() = default;

// Copies the settings and sound callbacks only. The pointer flags, event data, pending tooltip
// delay and input context are left out, so a copy has no mappings until Register is called on it.
// A new setting must be added to this list or copies will lose it.
ButtonAddons::ButtonAddons(const ButtonAddons& other)
    : Component(other),
      enableTooltip(other.enableTooltip),
      translationID(other.translationID),
      enableKeyMapping(other.enableKeyMapping),
      keys(other.keys),
      inputNames(other.inputNames),
      actOnUpAndDown(other.actOnUpAndDown),
      enableAnimation(other.enableAnimation),
      targetTransform(other.targetTransform),
      baseScale(other.baseScale),
      hoverScaleMultiplier(other.hoverScaleMultiplier),
      pressedScaleMultiplier(other.pressedScaleMultiplier),
      animationDuration(other.animationDuration),
      enableSounds(other.enableSounds),
      clickSound(other.clickSound),
      downSound(other.downSound),
      upSound(other.upSound),
      useRandomPitch(other.useRandomPitch),
      randomPitchRange(other.randomPitchRange),
      PlayClickSound(other.PlayClickSound),
      PlayDownSound(other.PlayDownSound),
      PlayUpSound(other.PlayUpSound) {}

void ButtonAddons::Awake() { selectable_ = gameObject().GetComponent<engine::Selectable>(); }

// An object without a Selectable counts as interactable.
bool ButtonAddons::IsEnabled() const {
  return isActiveAndEnabled() && (!selectable_ || selectable_->interactable());
}

engine::Transform& ButtonAddons::Target() const { return targetTransform ? *targetTransform : transform(); }

// One event object serves successive key events; it is replaced when the current event system is a
// different one.
engine::PointerEventData& ButtonAddons::EventData() {
  engine::EventSystem* current = engine::EventSystem::current();
  if (!eventData_ || eventData_->eventSystem() != current) eventData_ = std::make_unique<PointerEventData>(current);
  return *eventData_;
}

void ButtonAddons::OnPointerEnter(PointerEventData& eventData) {
  if (!IsEnabled()) return;
  canExit_ = true;
  if (enableAnimation) SetHover(true);
  if (enableTooltip) StartHoverTooltip(eventData);
}

// Tests the flag and not IsEnabled, so a button made non-interactable under the pointer still
// returns to its normal scale and drops its tooltip.
void ButtonAddons::OnPointerExit(PointerEventData& eventData) {
  if (!canExit_) return;
  canExit_ = false;
  if (enableAnimation) SetHover(false);
  if (enableTooltip && !MouseSimulator::IsSimulated(eventData)) HideTooltip();
}

void ButtonAddons::OnPointerDown(PointerEventData& eventData) {
  if (!IsEnabled()) return;
  canRelease_ = true;
  // A new press cancels a click still open from an earlier release.
  canClick_ = false;
  if (enableAnimation && Left(eventData)) {
    // While this is set, SetHover only records the hover and leaves the pressed scale alone.
    isPressing_ = true;
    AnimateTo(engine::Vector2::Scale(baseScale, pressedScaleMultiplier));
  }
  if (enableTooltip && !MouseSimulator::IsSimulated(eventData)) HideTooltip();
  if (enableSounds && Left(eventData)) PlaySound(Sound::Down);
}

void ButtonAddons::OnPointerUp(PointerEventData& eventData) {
  if (!canRelease_) return;
  canRelease_ = false;
  canClick_ = true;
  if (enableAnimation && Left(eventData)) SetPressing(false);
  if (enableSounds && Left(eventData)) PlaySound(Sound::Up);
}

void ButtonAddons::OnPointerClick(PointerEventData& eventData) {
  if (!canClick_) return;
  canClick_ = false;
  if (enableSounds && Left(eventData)) PlaySound(Sound::Click);
}

void ButtonAddons::OnSubmit(engine::BaseEventData&) {
  if (IsEnabled() && enableSounds) PlaySound(Sound::Click);
}

void ButtonAddons::OnPointerLongPress(PointerEventData& eventData) {
  if (!canRelease_) return;
  // Uses up the press: the Up and Click that follow find their flags cleared and play no sound.
  canRelease_ = false;
  if (enableTooltip && !MouseSimulator::IsSimulated(eventData) && PointerInput::InputMode() == InputMode::Touch) {
    ShowTooltip(eventData);
  }
}

// During a press only the flag changes; SetPressing reads it on release to choose between the
// hover scale and the base scale.
void ButtonAddons::SetHover(bool hovering) {
  isHovering_ = hovering;
  if (isPressing_) return;
  AnimateTo(hovering ? engine::Vector2::Scale(baseScale, hoverScaleMultiplier) : baseScale);
}

void ButtonAddons::SetPressing(bool pressing) {
  isPressing_ = pressing;
  AnimateTo(isHovering_ ? engine::Vector2::Scale(baseScale, hoverScaleMultiplier) : baseScale);
}

void ButtonAddons::AnimateTo(engine::Vector2 scale) {
  engine::Transform& target = Target();
  // Ends the tween already running on the target, so a quick change of state does not leave two of
  // them driving the same scale.
  engine::Tweens::Kill(&target);
  engine::Tweens::LocalScale(target, {scale.x, scale.y, 0.0f}, animationDuration);
}

void ButtonAddons::OnDisable() {
  engine::Transform& target = Target();
  // Finished before the scale is set, so a running tween cannot overwrite the resting scale
  // afterwards.
  engine::Tweens::Complete(&target);
  target.set_localScale({baseScale.x, baseScale.y, 0.0f});
  HideTooltip();
}

// Sounds.

void ButtonAddons::PlayButtonSound(const std::shared_ptr<const engine::AudioClip>& sound) const {
  float pitch = 1.0f;
  if (useRandomPitch) {
    const float t = Functional::RandomSource::Shared().Value();
    // Linear between the two ends: with a range of 0.8 to 1.2 and t at 0.25, the pitch is 0.8 +
    // 0.4 * 0.25 = 0.9.
    pitch = randomPitchRange.MinPitch + (randomPitchRange.MaxPitch - randomPitchRange.MinPitch) * t;
  }
  const float volume = ButtonAddonsConfiguration::GetSoundsVolume ? ButtonAddonsConfiguration::GetSoundsVolume() : 0.5f;
  SoundsPlayer::PlaySound(sound, volume, 0.0f, pitch, false, Stoppable::Yes, "");
}

void ButtonAddons::PlaySound(Sound sound) {
  const std::function<void()>& own = sound == Sound::Down ? PlayDownSound : sound == Sound::Up ? PlayUpSound : PlayClickSound;
  const auto& clip = sound == Sound::Down ? downSound : sound == Sound::Up ? upSound : clickSound;
  const auto& hook = sound == Sound::Down ? ButtonAddonsConfiguration::PlayDownSound
                     : sound == Sound::Up ? ButtonAddonsConfiguration::PlayUpSound
                                          : ButtonAddonsConfiguration::PlayClickSound;
  // Only the first one present runs: this button's own callback, then its clip, then the shared
  // hook. With none of them the button is silent.
  if (own) own();
  else if (clip) PlayButtonSound(clip);
  else if (hook) hook(*this);
}

// Tooltips.

void ButtonAddons::StartHoverTooltip(const PointerEventData& eventData) {
  if (MouseSimulator::IsSimulated(eventData) || PointerInput::InputMode() != InputMode::Mouse) return;
  // Entering again restarts the delay, so at most one routine is waiting.
  if (waitForHoverDelayRoutine_.valid()) StopRoutine(waitForHoverDelayRoutine_);
  waitForHoverDelayRoutine_ = StartRoutine(WaitForHoverDelay(this, eventData));
}

// Takes a Ref and its own copy of the event, because the button may be destroyed and the caller's
// event gone by the time the wait ends.
engine::Routine ButtonAddons::WaitForHoverDelay(engine::Ref<ButtonAddons> self, PointerEventData eventData) {
  const InputMode mode = PointerInput::InputMode();
  co_yield engine::EngineService::Wait(ButtonAddonsConfiguration::DefaultTooltipDelay);
  if (!self) co_return;
  // Cleared before the tooltip is shown, so HideTooltip does not try to stop a routine that is
  // already past its wait.
  self->waitForHoverDelayRoutine_ = {};
  // A switch of input mode during the wait, such as from mouse to touch, cancels the tooltip.
  if (PointerInput::InputMode() != mode) co_return;
  const engine::Vector3 mouse = engine::EngineService::mousePosition();
  // The pointer may have moved during the wait, so ShowTooltip must test and place the tooltip by
  // the present position.
  eventData.position = {mouse.x, mouse.y};
  self->ShowTooltip(eventData);
}

// Does nothing unless the transform is a RectTransform containing the event's position. The text
// is looked up at this moment, so a translationID changed since the hover began is respected.
void ButtonAddons::ShowTooltip(const PointerEventData& eventData) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  if (rect == nullptr ||
      !engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, eventData.position, eventData.enterEventCamera())) {
    return;
  }
  TooltipsManager::Show(eventData, Language::Get(translationID));
}

void ButtonAddons::HideTooltip() {
  // A delay still running must be stopped too, or the tooltip would appear after the pointer has
  // left.
  if (waitForHoverDelayRoutine_.valid()) {
    StopRoutine(waitForHoverDelayRoutine_);
    waitForHoverDelayRoutine_ = {};
  }
  TooltipsManager::Hide();
}

// Key and button mappings.

void ButtonAddons::Register(IInputContext& context) {
  if (!enableKeyMapping) return;
  // Drops the mappings held in the previous context first, so registering twice does not make a
  // key act twice.
  RemoveInputMappings();
  context_ = &context;
  for (auto* owner : engine::GameObject::FindObjectsOfType<InputContextComponent>(true)) {
    // Filled only when a component holds this very context. For any other, just the raw pointer is
    // kept, so that context must live until RemoveInputMappings has run.
    if (owner->Context.get() == &context) contextOwner_ = owner->Context;
  }
  using K = Callback<bool(engine::KeyCode, KeyState)>;
  using I = Callback<bool(const std::string&, KeyState)>;
  for (engine::KeyCode key : keys) {
    // Down gets both a press and a submit listener. actOnUpAndDown decides at call time which one
    // acts, and the other returns false, so the setting can change without registering again.
    context.AddKeyListener(key, KeyState::Down, K::Bind(this, &ButtonAddons::OnKeyPress));
    context.AddKeyListener(key, KeyState::Up, K::Bind(this, &ButtonAddons::OnKeyRelease));
    context.AddKeyListener(key, KeyState::Down, K::Bind(this, &ButtonAddons::OnKeySubmit));
  }
  for (const std::string& name : inputNames) {
    context.AddInputListener(name, KeyState::Down, I::Bind(this, &ButtonAddons::OnInputPress));
    context.AddInputListener(name, KeyState::Up, I::Bind(this, &ButtonAddons::OnInputRelease));
    context.AddInputListener(name, KeyState::Down, I::Bind(this, &ButtonAddons::OnInputSubmit));
  }
}

// Undoes Register listener by listener, so keys and inputNames must be unchanged since then, or
// some listeners stay behind. A second call finds no context and returns.
void ButtonAddons::RemoveInputMappings() {
  if (context_ == nullptr) return;
  using K = Callback<bool(engine::KeyCode, KeyState)>;
  using I = Callback<bool(const std::string&, KeyState)>;
  for (engine::KeyCode key : keys) {
    context_->RemoveKeyListener(key, KeyState::Down, K::Bind(this, &ButtonAddons::OnKeyPress));
    context_->RemoveKeyListener(key, KeyState::Up, K::Bind(this, &ButtonAddons::OnKeyRelease));
    context_->RemoveKeyListener(key, KeyState::Down, K::Bind(this, &ButtonAddons::OnKeySubmit));
  }
  for (const std::string& name : inputNames) {
    context_->RemoveInputListener(name, KeyState::Down, I::Bind(this, &ButtonAddons::OnInputPress));
    context_->RemoveInputListener(name, KeyState::Up, I::Bind(this, &ButtonAddons::OnInputRelease));
    context_->RemoveInputListener(name, KeyState::Down, I::Bind(this, &ButtonAddons::OnInputSubmit));
  }
  context_ = nullptr;
  contextOwner_.reset();
}

void ButtonAddons::OnDestroy() {
  if (enableKeyMapping) RemoveInputMappings();
}

// These six ignore which key or name fired, so all mappings of a button share one set of press
// flags.
bool ButtonAddons::OnKeyPress(engine::KeyCode, KeyState) { return Press(); }
bool ButtonAddons::OnKeyRelease(engine::KeyCode, KeyState) { return Release(); }
bool ButtonAddons::OnKeySubmit(engine::KeyCode, KeyState) { return Submit(); }
bool ButtonAddons::OnInputPress(const std::string&, KeyState) { return Press(); }
bool ButtonAddons::OnInputRelease(const std::string&, KeyState) { return Release(); }
bool ButtonAddons::OnInputSubmit(const std::string&, KeyState) { return Submit(); }

bool ButtonAddons::Press() {
  if (!actOnUpAndDown || !IsEnabled()) return false;
  PointerEventData& e = EventData();
  // Enter goes before Down because Release requires the flags of both, and the button then hovers
  // and presses as under a real pointer.
  ExecuteEvents::Execute<engine::IPointerEnterHandler>(&gameObject(), e, ExecuteEvents::PointerEnter);
  ExecuteEvents::Execute<engine::IPointerDownHandler>(&gameObject(), e, ExecuteEvents::PointerDown);
  return true;
}

bool ButtonAddons::Release() {
  // Asks for the flags that Press left and not for IsEnabled, so a button disabled while the key
  // is held still completes its release.
  if (!actOnUpAndDown || !canRelease_ || !canExit_) return false;
  PointerEventData& e = EventData();
  ExecuteEvents::Execute<engine::IPointerUpHandler>(&gameObject(), e, ExecuteEvents::PointerUp);
  // Must follow Up, which sets canClick_; Exit comes last and ends the hover begun by Press.
  ExecuteEvents::Execute<engine::IPointerClickHandler>(&gameObject(), e, ExecuteEvents::PointerClick);
  ExecuteEvents::Execute<engine::IPointerExitHandler>(&gameObject(), e, ExecuteEvents::PointerExit);
  return true;
}

// The counterpart of Press for buttons that act on key down alone; it sends one submit and touches
// no pointer flags.
bool ButtonAddons::Submit() {
  if (actOnUpAndDown || !IsEnabled()) return false;
  ExecuteEvents::Execute<engine::ISubmitHandler>(&gameObject(), EventData(), ExecuteEvents::Submit);
  return true;
}

}  // namespace melodeck
