/*
 * Catches pointer input while help mode is on and decides what reaches the controls beneath. A
 * press is resolved at the end of the frame by a raycast that ignores the blocker, and the hit
 * object, its ancestors and its permission entry are remembered. Drags and the release then work
 * from that remembered press: permitted event types are passed on, and a release over the pressed
 * object can report it through HitObjectEvent.
 */
#include "editor/helpmode/HelpModeBlocker.h"

#include "editing/NotificationSystem.h"
#include "editing/PersistentNotificationIDs.h"
#include "editing/components/MouseCursorTexturizer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "framework/Language.h"
#include "framework/input/InputContextComponent.h"
#include "framework/ui/ButtonAddons.h"
#include "functional/CustomGraphicRaycaster.h"
#include "functional/Yielders.h"

namespace melodeck {

void HelpModeBlocker::Awake() {
  if (!mainBlocker) mainBlocker = gameObject().GetComponent<engine::Image>();
  if (!customGraphicRaycaster) customGraphicRaycaster = engine::GameObject::FindObjectOfType<CustomGraphicRaycaster>();
}

void HelpModeBlocker::ToggleSetActive(bool isOn) {
  if (isOn) {
    if (stopOngoingSheetActions) stopOngoingSheetActions();
    if (inputContext) inputContext->Enable();
    MouseCursorTexturizer::SetCursorType(PointerCursorType::Help, true, true);
    NotificationSystem::NotifyPersistently(Language::Get("help-mode-activated") + " " + Language::Get("help-mode-press-to-exit"),
                                           PersistentNotificationIDs::HelpModeActive);
  } else {
    if (inputContext) inputContext->Disable();
    MouseCursorTexturizer::ResetCursorType();
    NotificationSystem::HideNotify(PersistentNotificationIDs::HelpModeActive);
    // Listeners run before the blocker and locked areas are hidden and before isActive_ changes,
    // so they must not expect the finished state.
    HelpModeExitEvent.Invoke();
  }
  if (mainBlocker) mainBlocker->gameObject().SetActive(isOn);
  for (auto& area : lockedAreas) {
    if (area) area->SetActive(isOn);
  }
  isActive_ = isOn;
}

engine::GameObject* HelpModeBlocker::RaycastObjectUnderBlocker(const engine::PointerEventData& eventData) {
  raycastResults_.clear();
  if (!customGraphicRaycaster) return nullptr;
  const bool wasTarget = mainBlocker && mainBlocker->raycastTarget();
  // The blocker would otherwise be a candidate for its own raycast. Its earlier setting is put
  // back afterwards, so a blocker that was not a target does not become one.
  if (mainBlocker) mainBlocker->set_raycastTarget(false);
  customGraphicRaycaster->Raycast(eventData, raycastResults_);
  if (mainBlocker) mainBlocker->set_raycastTarget(wasTarget);
  return raycastResults_.empty() ? nullptr : raycastResults_.front().gameObject.get();
}

// Only the exact object matches, not a child of an allowed target, and the first of several
// matching entries wins. The result points into allowThroughBlocker, so it must not be kept across
// changes to that list.
const HelpMode_AllowThroughBlocker* HelpModeBlocker::FindIfAllowedThroughBlocker(const engine::GameObject* object) const {
  if (object == nullptr) return nullptr;
  for (const auto& entry : allowThroughBlocker) {
    if (entry.AllowedTarget.get() == object) return &entry;
  }
  return nullptr;
}

bool HelpModeBlocker::ExecuteEventIfAllowed(const std::vector<engine::Ref<engine::GameObject>>& objects, engine::PointerEventData& eventData,
                                            const HelpMode_AllowThroughBlocker* allowed, HelpModeEventType eventType) {
  // The return value tells whether the event type was permitted, not whether an object handled it:
  // a permitted type with an empty list still gives true.
  if (allowed == nullptr || !HasAllFlags(allowed->AllowedEventTypes, eventType)) return false;
  using E = engine::ExecuteEvents;
  for (const auto& object : objects) {
    engine::GameObject* o = object.get();
    switch (eventType) {
      case HelpModeEventType::PointerClick:
        E::Execute<engine::IPointerClickHandler>(o, eventData, &E::PointerClick);
        break;
      case HelpModeEventType::BeginDrag:
        E::Execute<engine::IBeginDragHandler>(o, eventData, &E::BeginDrag);
        break;
      case HelpModeEventType::EndDrag:
        E::Execute<engine::IEndDragHandler>(o, eventData, &E::EndDrag);
        break;
      case HelpModeEventType::Drag:
        E::Execute<engine::IDragHandler>(o, eventData, &E::Drag);
        break;
      default:
        return false;
    }
  }
  return true;
}

void HelpModeBlocker::OnPointerDown(engine::PointerEventData& eventData) {
  // A new press replaces one that is still waiting for the end of the frame, so only the latest is
  // resolved.
  if (delayedPointerDown_.valid()) StopRoutine(delayedPointerDown_);
  delayedPointerDown_ = StartRoutine(DelayedPointerDown(eventData));
}

// The event data is taken by value because the routine resumes after OnPointerDown has returned,
// when a reference to the caller's data might no longer be valid.
engine::Routine HelpModeBlocker::DelayedPointerDown(engine::PointerEventData eventData) {
  co_yield Yielders::EndOfFrame();
  engine::GameObject* hit = RaycastObjectUnderBlocker(eventData);
  pointerDownObject_ = hit;
  const HelpMode_AllowThroughBlocker* allowed = FindIfAllowedThroughBlocker(hit);
  // A copy is kept instead of the pointer, so the permission survives changes to the list during
  // the press.
  pointerDownAllowed_ = allowed != nullptr ? std::optional(*allowed) : std::nullopt;
  if (hit != nullptr) {
    pointerDownObjects_.clear();
    // The chain runs from the hit object up to the root. A press on an icon inside a button thus
    // reaches the icon first, then the button, then the button's parents.
    for (engine::Transform* t = &hit->transform(); t != nullptr; t = t->parent()) pointerDownObjects_.emplace_back(&t->gameObject());
    using E = engine::ExecuteEvents;
    // Enter and down events are sent without asking for permission; only clicks and drags are
    // filtered.
    for (const auto& object : pointerDownObjects_) {
      E::Execute<engine::IPointerEnterHandler>(object.get(), eventData, &E::PointerEnter);
      E::Execute<engine::IPointerDownHandler>(object.get(), eventData, &E::PointerDown);
    }
  }
  delayedPointerDown_ = engine::RoutineHandle();
}

void HelpModeBlocker::OnBeginDrag(engine::PointerEventData& eventData) {
  ExecuteEventIfAllowed(pointerDownObjects_, eventData, pointerDownAllowed_ ? &*pointerDownAllowed_ : nullptr, HelpModeEventType::BeginDrag);
}

void HelpModeBlocker::OnDrag(engine::PointerEventData& eventData) {
  ExecuteEventIfAllowed(pointerDownObjects_, eventData, pointerDownAllowed_ ? &*pointerDownAllowed_ : nullptr, HelpModeEventType::Drag);
}

void HelpModeBlocker::OnEndDrag(engine::PointerEventData& eventData) {
  ExecuteEventIfAllowed(pointerDownObjects_, eventData, pointerDownAllowed_ ? &*pointerDownAllowed_ : nullptr, HelpModeEventType::EndDrag);
}

void HelpModeBlocker::OnPointerUp(engine::PointerEventData& eventData) {
  engine::GameObject* hit = RaycastObjectUnderBlocker(eventData);
  const HelpMode_AllowThroughBlocker* allowed = pointerDownAllowed_ ? &*pointerDownAllowed_ : nullptr;
  // Two nulls also compare equal: a press and release that both hit nothing send no click, but
  // HitObjectEvent still fires with a null object.
  if (hit == pointerDownObject_.get()) {
    if (hit != nullptr && !ExecuteEventIfAllowed(pointerDownObjects_, eventData, allowed, HelpModeEventType::PointerClick)) {
      // A control that does not act still sounds like a pressed button.
      ButtonAddons* addons = hit->GetComponentInParent<ButtonAddons>();
      if (addons != nullptr && addons->enableSounds) addons->PlayButtonSound(addons->clickSound);
    }
    // An object without an entry always reports the hit; one with an entry does so only if
    // TriggerHelpModeEvent is set, whether or not its click was passed on.
    if (allowed == nullptr || allowed->TriggerHelpModeEvent) HitObjectEvent.Invoke(hit, eventData);
  }
  // Up and exit balance the down and enter of the press, so they are sent even when the pointer
  // was released over another object.
  if (pointerDownObject_) {
    using E = engine::ExecuteEvents;
    // The loop runs over a copy, so a handler that leads back into this class and changes the
    // member cannot disturb it.
    const auto objects = pointerDownObjects_;
    for (const auto& object : objects) {
      E::Execute<engine::IPointerUpHandler>(object.get(), eventData, &E::PointerUp);
      E::Execute<engine::IPointerExitHandler>(object.get(), eventData, &E::PointerExit);
    }
  }
  pointerDownObject_.reset();
  // With the list empty, drag events that arrive before the next resolved press reach no object.
  pointerDownObjects_.clear();
}

}  // namespace melodeck
