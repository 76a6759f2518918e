#pragma once

#include <functional>

#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"

namespace melodeck {

class EventTriggerExtensions {
 public:
  // Appends an entry of `eventTriggerType` whose callback list holds `callback`.
  static void AddListener(engine::EventTrigger& trigger, engine::EventTriggerType eventTriggerType,
                          std::function<void(engine::BaseEventData&)> callback);
  // The same with pointer events, calling `callback` only for the left button.
  static void AddListenerForLeftButton(engine::EventTrigger& trigger, engine::EventTriggerType eventTriggerType,
                                       std::function<void(engine::PointerEventData&)> callback);
};

}  // namespace melodeck
