#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace melodeck {

class SideMenuController;

// The handle at the screen's left edge: a sideways drag or a click opens or closes the menu.
class SideMenuDragger : public engine::Component,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IDragHandler,
                        public engine::IPointerClickHandler {
 public:
  SideMenuDragger() { receivesUpdates_ = false; }

  engine::Ref<SideMenuController> controller;

  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace melodeck
