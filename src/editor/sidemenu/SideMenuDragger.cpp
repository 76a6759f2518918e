/*
 * Hands the handle's pointer events to the side menu controller, which holds the drag state and
 * opens or closes the menu; while no controller is set, the events are dropped here.
 */
#include "editor/sidemenu/SideMenuDragger.h"

#include "editor/sidemenu/SideMenuController.h"
#include "engine/ui/PointerEventData.h"

namespace melodeck {

void SideMenuDragger::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
  if (!controller || eventData.button != engine::PointerEventData::InputButton::Left) return;
  controller->OnDraggerPotentialDrag(eventData.position);
}

void SideMenuDragger::OnDrag(engine::PointerEventData& eventData) {
  if (controller) controller->OnDraggerDrag(eventData.position);
}

void SideMenuDragger::OnPointerClick(engine::PointerEventData&) {
  if (controller) controller->OnDraggerClick();
}

}  // namespace melodeck
