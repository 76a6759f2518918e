/*
 * Declares a component that stands in for another object as receiver of pointer events, with one
 * handler interface per kind of event.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace melodeck {

// Forwards the pointer enter, exit, down, up and click events its object receives to Target.
class PointerEventsDispatcher : public engine::Component,
                                public engine::IPointerEnterHandler,
                                public engine::IPointerExitHandler,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IPointerClickHandler {
 public:
  // Work arrives through the handler interfaces alone, so the component needs no per-frame update.
  PointerEventsDispatcher() { receivesUpdates_ = false; }

  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  // Must not be the object this component sits on: each forwarded event would come back to the
  // same handler without end.
  engine::Ref<engine::GameObject> Target;
};

}  // namespace melodeck
