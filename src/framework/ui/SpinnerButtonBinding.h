#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "framework/ui/EventTriggerForUpAndDown.h"

namespace melodeck {

// Binds a spinner button's pointer down and up, through the up-and-down trigger on its object.
inline void BindSpinnerButton(engine::GameObject* button, std::function<void()> down, std::function<void()> up) {
  if (button == nullptr) return;
  auto* trigger = button->GetComponent<EventTriggerForUpAndDown>();
  if (trigger == nullptr) trigger = button->AddComponent<EventTriggerForUpAndDown>();
  trigger->PointerDown.AddListener(std::move(down));
  trigger->PointerUp.AddListener(std::move(up));
}

}  // namespace melodeck
