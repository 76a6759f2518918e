/*
 * Sends pointer events to objects through ExecuteEvents without real input. The calls share one
 * PointerEventData, so whatever a handler writes into it during one step is still there in the
 * next. Two routines chain the single steps around one wait and differ in whether the click comes
 * before or after the press.
 */
#include "framework/input/MouseSimulator.h"

#include "engine/input/EngineService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace melodeck {

using engine::ExecuteEvents;

// The event belongs to the event system it was made for, so a change of the current one replaces
// it. References obtained before that change are then invalid; ask again instead of keeping one.
engine::PointerEventData& MouseSimulator::PointerEvent() {
  if (!pointerEvent_ || pointerEvent_->eventSystem() != engine::EventSystem::current())
    pointerEvent_ = std::make_unique<engine::PointerEventData>(engine::EventSystem::current());
  return *pointerEvent_;
}

// Compares addresses, so a copy of the shared event does not count.
bool MouseSimulator::IsSimulated(const engine::BaseEventData& eventData) { return pointerEvent_ && &eventData == pointerEvent_.get(); }

void MouseSimulator::SimulatePointerEnter(engine::GameObject* t) { ExecuteEvents::Execute(t, PointerEvent(), ExecuteEvents::PointerEnter); }
void MouseSimulator::SimulatePointerExit(engine::GameObject* t) { ExecuteEvents::Execute(t, PointerEvent(), ExecuteEvents::PointerExit); }
void MouseSimulator::SimulatePointerDown(engine::GameObject* t) { ExecuteEvents::Execute(t, PointerEvent(), ExecuteEvents::PointerDown); }
void MouseSimulator::SimulatePointerUp(engine::GameObject* t) { ExecuteEvents::Execute(t, PointerEvent(), ExecuteEvents::PointerUp); }
void MouseSimulator::SimulateClick(engine::GameObject* t) { ExecuteEvents::Execute(t, PointerEvent(), ExecuteEvents::PointerClick); }

// The target is held as a Ref and asked for its object at each step, so no raw pointer is kept
// across the wait.
engine::Routine MouseSimulator::SimulateClickBeforeDelay(engine::Ref<engine::GameObject> target, float delay) {
  SimulateClick(target.get());
  SimulatePointerEnter(target.get());
  SimulatePointerDown(target.get());
  co_yield engine::EngineService::Wait(delay);
  SimulatePointerUp(target.get());
  SimulatePointerExit(target.get());
}

engine::Routine MouseSimulator::SimulateClickAfterDelay(engine::Ref<engine::GameObject> target, float delay) {
  SimulatePointerEnter(target.get());
  SimulatePointerDown(target.get());
  co_yield engine::EngineService::Wait(delay);
  SimulatePointerUp(target.get());
  SimulatePointerExit(target.get());
  SimulateClick(target.get());
}

}  // namespace melodeck
