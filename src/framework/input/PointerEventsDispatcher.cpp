/*
 * Repeats each of five pointer events on Target, passing the very event data received, so changes
 * made by Target's handlers reach the sender too. Target is read at each event, which lets it be
 * exchanged between two events.
 */
#include "framework/input/PointerEventsDispatcher.h"

#include "engine/ui/ExecuteEvents.h"

namespace melodeck {

using engine::ExecuteEvents;

void PointerEventsDispatcher::OnPointerEnter(engine::PointerEventData& e) { ExecuteEvents::Execute(Target.get(), e, ExecuteEvents::PointerEnter); }
void PointerEventsDispatcher::OnPointerExit(engine::PointerEventData& e) { ExecuteEvents::Execute(Target.get(), e, ExecuteEvents::PointerExit); }
void PointerEventsDispatcher::OnPointerDown(engine::PointerEventData& e) { ExecuteEvents::Execute(Target.get(), e, ExecuteEvents::PointerDown); }
void PointerEventsDispatcher::OnPointerUp(engine::PointerEventData& e) { ExecuteEvents::Execute(Target.get(), e, ExecuteEvents::PointerUp); }
void PointerEventsDispatcher::OnPointerClick(engine::PointerEventData& e) { ExecuteEvents::Execute(Target.get(), e, ExecuteEvents::PointerClick); }

}  // namespace melodeck
