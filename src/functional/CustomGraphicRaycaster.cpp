/*
 * Finds the graphic with the greatest depth under the pointer and reports it as a single raycast
 * result. Raycast takes its camera from the canvas that Awake looked up, so Awake must run first
 * or a canvas must be assigned. Candidates come from the graphics registered for that canvas; the
 * winner must then face the same way as the camera and not lie behind the ray's start before it is
 * appended and stored in LastRaycastResult.
 */
#include "functional/CustomGraphicRaycaster.h"

#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace melodeck {

using engine::Vector2;
using engine::Vector3;

void CustomGraphicRaycaster::Awake() { canvas = GetComponent<engine::Canvas>(); }

const engine::Camera* CustomGraphicRaycaster::eventCamera() const { return canvas ? canvas->worldCamera.get() : nullptr; }

void CustomGraphicRaycaster::Raycast(const engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList) {
  // One display: the pointer position is used as it is.
  const Vector2 p = eventData.position;
  const engine::Camera* camera = eventCamera();
  if (camera == nullptr) throw engine::MissingReferenceException("CustomGraphicRaycaster needs a canvas that renders through a camera");
  Vector3 viewport = camera->ScreenToViewportPoint({p.x, p.y, 0});
  if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return;

  LastRaycastResult.reset();

  engine::Graphic* best = nullptr;
  int bestDepth = -1;
  for (const auto& ref : engine::GraphicRegistry::GetGraphicsForCanvas(canvas.get())) {
    engine::Graphic* g = ref.get();
    // Starting from -1 skips graphics of negative depth, and on equal depths the earlier one
    // stays: depths 3, 5, 5 pick the first 5.
    if (g == nullptr || !g->raycastTarget() || g->culled() || g->depth() <= bestDepth) continue;
    if (engine::RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), p, camera) && g->Raycast(p, camera)) {
      best = g;
      bestDepth = g->depth();
    }
  }
  if (best == nullptr) return;

  const engine::Transform& cameraTransform = camera->transform();
  const Vector3 f = best->transform().forward();
  // Past this check the divisor of the distance below is positive.
  if (Vector3::Dot(cameraTransform.forward(), f) <= 0) return;
  // The camera's ray through p: an orthographic camera's rays all run along its forward axis.
  const Vector3 o = camera->ScreenToWorldPoint({p.x, p.y, camera->nearClipPlane()});
  const Vector3 d = cameraTransform.forward();
  // Ray against the graphic's plane: with f and d both (0, 0, 1), a graphic at z 10 and o at z 1,
  // the distance is 9.
  const float distance = Vector3::Dot(f, best->transform().position() - o) / Vector3::Dot(f, d);
  if (distance < 0) return;

  engine::RaycastResult result;
  result.gameObject = &best->gameObject();
  result.module = this;
  result.distance = distance;
  result.index = static_cast<float>(resultAppendList.size());
  result.depth = best->depth();
  result.sortingLayer = canvas->effectiveSortingLayer();
  result.sortingOrder = canvas->effectiveSortingOrder();
  result.screenPosition = p;
  resultAppendList.push_back(result);
  LastRaycastResult = result;
}

}  // namespace melodeck
