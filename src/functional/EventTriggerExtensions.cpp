/*
 * Builds an entry for one event type and appends it to the trigger's list; the left-button variant
 * wraps its callback in a filter and registers through the general one.
 */
#include "functional/EventTriggerExtensions.h"

namespace melodeck {

void EventTriggerExtensions::AddListener(engine::EventTrigger& trigger, engine::EventTriggerType type,
                                         std::function<void(engine::BaseEventData&)> callback) {
  engine::EventTrigger::Entry entry;
  entry.eventID = type;
  entry.callback.AddListener(std::move(callback));
  trigger.triggers.push_back(std::move(entry));
}

void EventTriggerExtensions::AddListenerForLeftButton(engine::EventTrigger& trigger, engine::EventTriggerType type,
                                                      std::function<void(engine::PointerEventData&)> callback) {
  AddListener(trigger, type, [callback = std::move(callback)](engine::BaseEventData& data) {
    // The cast gives null for data of another event kind, which is then dropped.
    auto* pointer = dynamic_cast<engine::PointerEventData*>(&data);
    if (pointer != nullptr && pointer->button == engine::PointerEventData::InputButton::Left) callback(*pointer);
  });
}

}  // namespace melodeck
