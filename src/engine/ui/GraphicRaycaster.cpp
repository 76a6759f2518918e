/*
 * Finds which graphics of the canvas on the same object lie under a pointer and reports them as
 * raycast results. Raycast gathers hits through GraphicsUnder, sorted topmost first, and appends
 * them to a list that EventSystem::RaycastAll shares among raycasters and sorts again. The
 * priority methods supply the values that sort uses to rank different raycasters.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
bool Hits(const Graphic& g, Vector2 screenPoint, const Camera* camera) {
  // Cheap tests come before the geometry and the walk up the parents. Depth -1 means the canvas
  // has not placed the graphic yet.
  if (!g.raycastTarget() || g.depth() == -1 || g.culled() || !g.isActiveAndEnabled()) return false;
  if (!RectTransformUtility::RectangleContainsScreenPoint(g.rectTransform(), screenPoint, camera)) return false;
  return g.Raycast(screenPoint, camera);
}
}  // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

const Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
  Canvas* c = canvas();
  // The render mode is read from the root canvas, while the order is that of this canvas, so a
  // nested overlay canvas can rank above its parent.
  if (c != nullptr && c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay) return c->effectiveSortingOrder();
  return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
  Canvas* c = canvas();
  if (c != nullptr && c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay) return c->effectiveSortingOrder();
  return BaseRaycaster::renderOrderPriority();
}

std::vector<Graphic*> GraphicRaycaster::GraphicsUnder(const Canvas& canvas, Vector2 screenPoint, const Camera* camera) {
  std::vector<Graphic*> hits;
  for (const auto& ref : GraphicRegistry::GetGraphicsForCanvas(&canvas)) {
    Graphic* g = ref.get();
    if (g != nullptr && Hits(*g, screenPoint, camera)) hits.push_back(g);
  }
  // A higher depth is drawn later and so lies on top; equal depths keep their registry order.
  std::stable_sort(hits.begin(), hits.end(), [](const Graphic* a, const Graphic* b) { return a->depth() > b->depth(); });
  return hits;
}

Graphic* GraphicRaycaster::TopmostGraphicUnder(const Canvas& canvas, Vector2 screenPoint, const Camera* camera) {
  Graphic* best = nullptr;
  // Starting at -1 also skips graphics not yet placed. Graphics no higher than the best hit so far
  // skip the costly test, and on a tie the first one stays, as in GraphicsUnder.
  int bestDepth = -1;
  for (const auto& ref : GraphicRegistry::GetGraphicsForCanvas(&canvas)) {
    Graphic* g = ref.get();
    if (g == nullptr || g->depth() <= bestDepth) continue;
    if (Hits(*g, screenPoint, camera)) {
      best = g;
      bestDepth = g->depth();
    }
  }
  return best;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
  Canvas* c = canvas();
  if (c == nullptr || !c->isActiveAndEnabled()) return;
  const Camera* camera = eventCamera();
  Vector2 screen = Canvas::ScreenSize();
  Vector2 p = eventData.position;
  // Without a camera the position must lie on the screen, edges included; with one, this check is
  // not made.
  if (camera == nullptr && (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y)) return;
  for (Graphic* g : GraphicsUnder(*c, p, camera)) {
    const Transform& t = g->transform();
    if (ignoreReversedGraphics) {
      Vector3 forward = t.rotation() * Vector3::forward();
      // Skips graphics turned edge-on or away from world forward: a turn of 60 degrees about the y
      // axis gives 0.5 and stays, 180 degrees gives -1 and is dropped.
      if (Vector3::Dot(Vector3::forward(), forward) <= 0) continue;
    }
    RaycastResult r;
    r.gameObject = &g->gameObject();
    r.module = this;
    // The same for all hits here, so depth and then index order hits within this canvas.
    r.distance = 0.0f;
    r.screenPosition = p;
    // Counts hits of earlier raycasters too: if two are already listed, the next gets index 2.
    r.index = static_cast<float>(resultAppendList.size());
    r.depth = g->depth();
    r.sortingLayer = c->effectiveSortingLayer();
    r.sortingOrder = c->effectiveSortingOrder();
    r.worldPosition = t.position();
    // Points opposite to the graphic's forward axis.
    r.worldNormal = t.rotation() * Vector3(0, 0, -1);
    resultAppendList.push_back(r);
  }
}

}  // namespace engine
