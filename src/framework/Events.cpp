/*
 * Puts a listener pack on a component's scene object and runs the removals stored in it.
 */
#include "framework/Events.h"

#include "framework/EventListenersPack.h"

namespace melodeck {

EventListenersPack& Events::AddListenersPack(engine::Component& component) {
  return *component.gameObject().AddComponent<EventListenersPack>();
}

void EventListenersPack::RemoveAllListeners() {
  // Taken out before running, so a removal that gets back here finds an empty list.
  auto removals = std::move(removeAllListeners);
  removeAllListeners.clear();
  for (auto& remove : removals) remove();
}

}  // namespace melodeck
