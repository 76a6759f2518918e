#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace melodeck {

// Pointer down and up as events only, so that other events pass on to the parents.
class EventTriggerForUpAndDown : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  EventTriggerForUpAndDown() { receivesUpdates_ = false; }

  engine::UIEvent<> PointerDown;
  engine::UIEvent<> PointerUp;

  void OnPointerDown(engine::PointerEventData&) override { PointerDown.Invoke(); }
  void OnPointerUp(engine::PointerEventData&) override { PointerUp.Invoke(); }
};

}  // namespace melodeck
