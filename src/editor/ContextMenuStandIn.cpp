/*
 * Places the popup card by converting a UI-world position to screen pixels and then to canvas
 * units, and shows or hides its object.
 */
#include "editor/ContextMenuStandIn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace melodeck {

void ContextMenuStandIn::Show(engine::Vector3 position) {
  // Stored before the early return, so ShownAt is right even without a panel.
  shownAt_ = position;
  if (!panel.alive() || !uiCamera.alive()) return;
  engine::RectTransform* canvas = panel->parentRect();
  const engine::Vector3 screen = uiCamera->WorldToScreenPoint(position);
  const engine::Vector2 size = panel->sizeDelta();
  const engine::Vector2 area = canvas != nullptr ? canvas->rectSize() : engine::Canvas::ScreenSize();
  const engine::Vector2 screenSize = engine::Canvas::ScreenSize();
  // Canvas units per screen pixel.
  const float k = screenSize.x > 0 ? area.x / screenSize.x : 1;
  // Opens to the lower right of the pointer, kept whole inside the canvas.
  const float x = std::clamp(screen.x * k, 0.0f, std::max(0.0f, area.x - size.x));
  // Subtracting the height puts the card's top at the pointer, as y grows upwards. A card taller
  // than the canvas gets y = 0, since the upper limit never drops below the lower.
  const float y = std::clamp(screen.y * k - size.y, 0.0f, std::max(0.0f, area.y - size.y));
  panel->set_anchoredPosition({x, y});
  panel->gameObject().SetActive(true);
}

void ContextMenuStandIn::Hide() {
  if (panel.alive()) panel->gameObject().SetActive(false);
}

bool ContextMenuStandIn::IsContextMenuOpen() const { return panel.alive() && panel->gameObject().activeSelf(); }

}  // namespace melodeck
