/*
 * Turns each handler call from the UI event system into a lookup by event type over the trigger
 * entries. The handlers differ only in the type they pass to Execute, which invokes the matching
 * entries with the same event data.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/ui/AxisEventData.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Adds a new entry even when one for this type exists; both then run, the older first.
void EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData&)> callback) {
  Entry entry;
  entry.eventID = type;
  entry.callback.AddListener(std::move(callback));
  triggers.push_back(std::move(entry));
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData& data) {
  // Callbacks may add entries; walk by index over the entries present now.
  size_t count = triggers.size();
  // With three entries at the start, a fourth added by a callback waits for the next event. The
  // second bound ends the walk if the list has become shorter.
  for (size_t i = 0; i < count && i < triggers.size(); ++i) {
    if (triggers[i].eventID == id) {
      triggers[i].callback.Invoke(data);
    }
  }
}

// The callbacks get the data as BaseEventData, so one that needs pointer fields must cast it down.
void EventTrigger::OnPointerEnter(PointerEventData& e) { Execute(EventTriggerType::PointerEnter, e); }
void EventTrigger::OnPointerExit(PointerEventData& e) { Execute(EventTriggerType::PointerExit, e); }
void EventTrigger::OnPointerDown(PointerEventData& e) { Execute(EventTriggerType::PointerDown, e); }
void EventTrigger::OnPointerUp(PointerEventData& e) { Execute(EventTriggerType::PointerUp, e); }
void EventTrigger::OnPointerClick(PointerEventData& e) { Execute(EventTriggerType::PointerClick, e); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& e) { Execute(EventTriggerType::InitializePotentialDrag, e); }
void EventTrigger::OnBeginDrag(PointerEventData& e) { Execute(EventTriggerType::BeginDrag, e); }
void EventTrigger::OnDrag(PointerEventData& e) { Execute(EventTriggerType::Drag, e); }
void EventTrigger::OnEndDrag(PointerEventData& e) { Execute(EventTriggerType::EndDrag, e); }
void EventTrigger::OnDrop(PointerEventData& e) { Execute(EventTriggerType::Drop, e); }
void EventTrigger::OnScroll(PointerEventData& e) { Execute(EventTriggerType::Scroll, e); }
void EventTrigger::OnMove(AxisEventData& e) { Execute(EventTriggerType::Move, e); }

}  // namespace engine
