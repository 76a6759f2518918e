/*
 * Gives concrete input modules their shared tools: picking a raycast hit, reading a direction,
 * sending hover events and reusing event objects. Enabling or disabling a module calls
 * UpdateModules on the event system beside it. Hover state lives in the PointerEventData, where
 * pointerEnter is the object last entered and hovered lists the objects that were sent enter, so
 * both must change together.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

void BaseInputModule::OnEnable() {
  if (EventSystem* es = eventSystem()) es->UpdateModules();
}

void BaseInputModule::OnDisable() {
  if (EventSystem* es = eventSystem()) es->UpdateModules();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
  for (const auto& c : candidates) {
    if (c.gameObject.alive()) return c;
  }
  return {};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
  // Compares squared lengths, which saves a root. With the default 0.6, (0.5, 0.5) passes (0.5
  // against 0.36); the tie between the axes then goes to the vertical one, giving Up.
  if (Vector2(x, y).sqrMagnitude() < deadZone * deadZone) return MoveDirection::None;
  if (std::fabs(x) > std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  for (Transform* t1 = &a->transform(); t1 != nullptr; t1 = t1->parent()) {
    for (Transform* t2 = &b->transform(); t2 != nullptr; t2 = t2->parent()) {
      if (t1 == t2) return &t1->gameObject();
    }
  }
  return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
  if (newEnterTarget == nullptr || data.pointerEnter.get() == nullptr) {
    // Loops over a copy, so a handler that changes data.hovered can't invalidate the iteration.
    // This branch also serves a pointerEnter that has been destroyed: everything still listed gets
    // its exit.
    auto hovered = data.hovered;
    for (auto& h : hovered) ExecuteEvents::Execute(h.get(), data, ExecuteEvents::PointerExit);
    data.hovered.clear();
    if (newEnterTarget == nullptr) {
      data.pointerEnter.reset();
      return;
    }
  }
  if (data.pointerEnter.get() == newEnterTarget) return;
  GameObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnterTarget);
  // Exits run from the old object upwards. Going from Panel/A to Panel/B exits A and enters B;
  // without a common root both walks go on to the top of their trees.
  if (GameObject* old = data.pointerEnter.get()) {
    for (Transform* t = &old->transform(); t != nullptr; t = t->parent()) {
      if (commonRoot != nullptr && &commonRoot->transform() == t) break;
      ExecuteEvents::Execute(&t->gameObject(), data, ExecuteEvents::PointerExit);
      std::erase_if(data.hovered, [t](const Ref<GameObject>& h) { return !h.alive() || h.get() == &t->gameObject(); });
    }
  }
  data.pointerEnter = newEnterTarget;
  for (Transform* t = &newEnterTarget->transform(); t != nullptr && &t->gameObject() != commonRoot; t = t->parent()) {
    ExecuteEvents::Execute(&t->gameObject(), data, ExecuteEvents::PointerEnter);
    data.hovered.emplace_back(&t->gameObject());
  }
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
  if (!axisEventData_) axisEventData_ = std::make_unique<AxisEventData>(eventSystem());
  // The one cached object is handed out on each call, so a caller must not keep it for later. Its
  // used flag is cleared here because the previous event may have set it.
  axisEventData_->Reset();
  axisEventData_->moveVector = {x, y};
  axisEventData_->moveDir = DetermineMoveDirection(x, y, moveDeadZone);
  return *axisEventData_;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
  if (!baseEventData_) baseEventData_ = std::make_unique<BaseEventData>(eventSystem());
  baseEventData_->Reset();
  return *baseEventData_;
}

}  // namespace engine
