/*
 * Takes the pointer's screen position and projects it onto the plane of the given rectangle,
 * passing the camera on only when the canvas is not an overlay.
 */
#include "io/filebrowser/PointerWorld.h"

#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace melodeck {

engine::Vector3 PointerWorld::Position(const engine::RectTransform& inside, const engine::Camera* camera) {
  engine::Vector2 screen;
  if (engine::EngineService::touchCount() > 0) {
    screen = engine::EngineService::GetTouch(0).position;
  } else {
    const engine::Vector3 mouse = engine::EngineService::mousePosition();
    screen = {mouse.x, mouse.y};
  }
  const auto* canvas = inside.gameObject().GetComponentInParent<engine::Canvas>();
  // The root canvas decides the mode, even for a rectangle on a nested canvas; without a canvas
  // the rectangle counts as an overlay.
  const bool overlay = canvas == nullptr || canvas->rootCanvas()->renderMode == engine::RenderMode::ScreenSpaceOverlay;
  const auto world = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(inside, screen, overlay ? nullptr : camera);
  // When the projection gives no point, the raw screen position is returned with z 0.
  return world.value_or(engine::Vector3(screen.x, screen.y, 0));
}

}  // namespace melodeck
