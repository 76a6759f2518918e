/*
 * Connects a hit handler to its blocker: HandleHit is registered only while the handler is
 * enabled, whereas OnHelpModeExit stays registered from Awake to OnDestroy. Subscribe records the
 * current state in isSubscribed_, which SetIsEnabled and OnDestroy consult so that the hit
 * callback isn't added or removed twice.
 */
#include "editor/helpmode/HelpModeHitHandler.h"

#include "editor/helpmode/HelpModeBlocker.h"
#include "engine/core/GameObject.h"

namespace melodeck {

namespace {

using HitCallback = Callback<void(engine::GameObject*, engine::PointerEventData&)>;

}  // namespace

void HelpModeHitHandler::Awake() {
  if (!helpModeBlocker) helpModeBlocker = gameObject().GetComponent<HelpModeBlocker>();
  if (!helpModeBlocker) return;
  if (isEnabled) Subscribe(true);
  isEnabled_ = isEnabled;
  helpModeBlocker->HelpModeExitEvent.Add(Callback<void()>::Bind(this, &HelpModeHitHandler::OnHelpModeExit));
}

void HelpModeHitHandler::OnDestroy() {
  if (!helpModeBlocker) return;
  if (isSubscribed_) Subscribe(false);
  helpModeBlocker->HelpModeExitEvent.Remove(Callback<void()>::Bind(this, &HelpModeHitHandler::OnHelpModeExit));
}

void HelpModeHitHandler::OnValidate() {
  if (!helpModeBlocker) helpModeBlocker = gameObject().GetComponent<HelpModeBlocker>();
  SetIsEnabled(isEnabled);
}

void HelpModeHitHandler::SetIsEnabled(bool value) {
  isEnabled = value;
  if (value == isSubscribed_) return;
  Subscribe(value);
  isEnabled_ = value;
}

void HelpModeHitHandler::Subscribe(bool subscribe) {
  isSubscribed_ = subscribe;
  if (!helpModeBlocker) return;
  // Removal binds a new callback instead of keeping the added one, so the list has to match
  // entries by object and method.
  const HitCallback callback = HitCallback::Bind(this, &HelpModeHitHandler::HandleHit);
  if (subscribe) helpModeBlocker->HitObjectEvent.Add(callback);
  else helpModeBlocker->HitObjectEvent.Remove(callback);
}

}  // namespace melodeck
