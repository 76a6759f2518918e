/*
 * Runs the frame pass of a UI tree and keeps the list of enabled canvases. For a root canvas,
 * UpdateCanvas places the root rectangle, syncs the tree, rebuilds the layout and then walks the
 * objects to give each active graphic its depth, clip and alpha. The walk fills drawOrder_, which
 * stays valid until the next pass and holds Refs because graphics may die in between. Nested
 * canvases have no pass of their own here: they are visited within their root's walk.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/EngineService.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasCameraRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
std::vector<Ref<Canvas>>& Enabled() {
  static std::vector<Ref<Canvas>> list;
  return list;
}

struct Clip {
  bool active = false;
  Vector2 min, max;
};

// Gives the axis-aligned box around the four world corners, ignoring z. For a rotated rectangle
// the box is larger than the rectangle itself.
void WorldBounds(const RectTransform& rect, Vector2& min, Vector2& max) {
  auto corners = rect.GetWorldCorners();
  min = max = Vector2(corners[0].x, corners[0].y);
  for (const auto& c : corners) {
    min.x = std::min(min.x, c.x);
    min.y = std::min(min.y, c.y);
    max.x = std::max(max.x, c.x);
    max.y = std::max(max.y, c.y);
  }
}
}  // namespace

Canvas::Canvas() { receivesUpdates_ = false; }
Canvas::~Canvas() = default;

// drawOrder_ is left out on purpose of the copy: it refers to the source's graphics, so a clone
// starts empty until its own first pass.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      renderMode(other.renderMode),
      worldCamera(other.worldCamera),
      planeDistance(other.planeDistance),
      referencePixelsPerUnit(other.referencePixelsPerUnit),
      overrideSorting(other.overrideSorting),
      sortingLayerID(other.sortingLayerID),
      sortingOrder(other.sortingOrder),
      scaleFactor_(other.scaleFactor_) {}

RectTransform& Canvas::rectTransform() const {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (rect == nullptr) throw std::logic_error("A Canvas needs a RectTransform: create its object with CreateWith<RectTransform>");
  return *rect;
}

// Zero, negative and NaN values become 1, since PlaceRoot divides by the factor.
void Canvas::set_scaleFactor(float value) { scaleFactor_ = value > 0.0f ? value : 1.0f; }

bool Canvas::isRootCanvas() const {
  // The search starts at the parent, because starting here would find this canvas itself.
  Transform* p = transform().parent();
  return p == nullptr || p->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
  // Climbs from canvas to canvas. While isRootCanvas is false, both the parent and a canvas above
  // it exist, so neither pointer needs a check.
  const Canvas* c = this;
  while (!c->isRootCanvas()) c = c->transform().parent()->gameObject().GetComponentInParent<Canvas>();
  return const_cast<Canvas*>(c);
}

int Canvas::effectiveSortingOrder() const { return (isRootCanvas() || overrideSorting) ? sortingOrder : rootCanvas()->sortingOrder; }
int Canvas::effectiveSortingLayer() const {
  return (isRootCanvas() || overrideSorting) ? sortingLayerID : rootCanvas()->sortingLayerID;
}

const Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  // The root's mode decides, whatever a nested canvas has in its own renderMode. The result is
  // also null when the root has no camera set.
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  return root->worldCamera.get();
}

Vector2 Canvas::ScreenSize() {
  if (Engine::Current() == nullptr) return {1280, 800};
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

std::vector<Canvas*> Canvas::allCanvases() {
  std::vector<Canvas*> result;
  for (auto& ref : Enabled()) {
    if (Canvas* c = ref.get()) result.push_back(c);
  }
  return result;
}

void Canvas::OnEnable() {
  auto& list = Enabled();
  std::erase_if(list, [](const Ref<Canvas>& c) { return !c.alive(); });
  list.emplace_back(this);
  if (Engine::Current() != nullptr) UISystem::Get();
  for (auto* g : gameObject().GetComponentsInChildren<Graphic>()) g->OnCanvasHierarchyChanged();
}

void Canvas::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<Canvas>& c) { return !c.alive() || c.get() == this; });
}

void Canvas::OnDestroy() { GraphicRegistry::RemoveCanvas(this); }

void Canvas::ForceUpdateCanvases() {
  // Works on a copy of the list, so a canvas enabled or disabled during the pass doesn't disturb
  // the loop; the state is therefore checked again for each one.
  for (Canvas* c : allCanvases()) {
    if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateCanvas();
  }
}

void Canvas::PlaceRoot() {
  // The scaler is handled before scaleFactor_ is read below. A world-space canvas stops after that
  // and keeps the rectangle it was given.
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled()) scaler->Handle();
  if (renderMode == RenderMode::WorldSpace) return;
  Vector2 screen = ScreenSize();
  RectTransform& rect = rectTransform();
  if (renderMode == RenderMode::ScreenSpaceCamera) {
    if (Camera* cam = worldCamera.get()) {
      // In front of the camera at the plane distance, covering its view: one canvas unit is
      // one pixel of the camera's viewport times the scale factor.
      Rect pixels = cam->pixelRect();
      // With orthographic size 5, a viewport 1000 pixels high and scale factor 2, unit is 0.02 and
      // the canvas is 500 units high: 500 * 0.02 = 10, the full height of the view.
      float unit = pixels.height > 0 ? 2.0f * cam->orthographicSize() / pixels.height * scaleFactor_ : 1.0f;
      rect.set_anchorMin({0.5f, 0.5f});
      rect.set_anchorMax({0.5f, 0.5f});
      rect.set_pivot({0.5f, 0.5f});
      rect.set_sizeDelta(Vector2(pixels.width, pixels.height) / scaleFactor_);
      rect.set_rotation(cam->transform().rotation());
      rect.set_localScale({unit, unit, unit});
      rect.set_position(cam->transform().position() + cam->transform().forward() * planeDistance);
      return;
    }
  }
  // Anchors that meet in one point make sizeDelta the size itself, independent of any parent. At
  // 1920x1080 and scale factor 1.5 the canvas is 1280x720 units with its centre at (960, 540), so
  // it spans pixels 0 to 1920 and 0 to 1080.
  rect.set_anchorMin({0.5f, 0.5f});
  rect.set_anchorMax({0.5f, 0.5f});
  rect.set_pivot({0.5f, 0.5f});
  rect.set_sizeDelta(screen / scaleFactor_);
  // Overlay canvases (and camera canvases until a camera places them) map one unit to one pixel times the scale.
  rect.set_localRotation(Quaternion());
  rect.set_localScale({scaleFactor_, scaleFactor_, scaleFactor_});
  rect.set_localPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
}

void Canvas::UpdateCanvas() {
  // Canvases drawn by a camera take part in its draw list through a renderer beside them.
  if (renderMode != RenderMode::ScreenSpaceOverlay) {
    auto* renderer = GetComponent<CanvasCameraRenderer>();
    if (renderer == nullptr) renderer = gameObject().AddComponent<CanvasCameraRenderer>();
    // Copied on every pass, so a change of the canvas's sorting reaches the renderer by the next
    // one.
    renderer->set_sortingLayerID(sortingLayerID);
    renderer->set_sortingOrder(sortingOrder);
  }
  // The order matters: layout works inside the placed root, and AssignDepths reads world corners
  // for culling, so it must come after the rectangles are final.
  PlaceRoot();
  rectTransform().SyncTree();
  LayoutRebuilder::RebuildTree(rectTransform());
  AssignDepths();
}

// Numbers the graphics depth first, so a parent lies below its children and earlier siblings below
// later ones. The counter is shared with the deferred trees, which continue the numbering above
// the main tree.
void Canvas::AssignDepths() {
  drawOrder_.clear();
  float dt = EngineService::deltaTime();
  float unscaled = EngineService::unscaledDeltaTime();
  int depth = 0;
  struct Walker {
    Canvas& root;
    int& depth;
    float dt, unscaled;
    struct Deferred {
      int order;
      GameObject* object;
      float alpha;
      Clip clip;
    };
    std::vector<Deferred> deferred;
    void Visit(GameObject& o, float alpha, Clip clip, bool top = false) {
      if (!o.activeInHierarchy()) return;
      // A nested canvas that overrides sorting draws after the rest of the tree, by its order.
      if (!top) {
        if (auto* nested = o.GetComponent<Canvas>(); nested != nullptr && nested->isActiveAndEnabled() && nested->overrideSorting) {
          // The inherited alpha travels with the deferred tree, but the clip doesn't: masks above
          // an overriding canvas have no effect on it.
          deferred.push_back({nested->sortingOrder, &o, alpha, Clip{}});
          return;
        }
      }
      for (auto* group : o.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Under an inherited alpha of 0.5, a group with 0.5 gives 0.25, or 0.5 when it ignores its
        // parents.
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
      }
      auto* rect = dynamic_cast<RectTransform*>(&o.transform());
      for (auto* graphic : o.GetComponents<Graphic>()) {
        if (!graphic->isActiveAndEnabled() || rect == nullptr) continue;
        // Comes before the culling test, so tints keep advancing on graphics that are out of
        // sight.
        graphic->AdvanceTint(dt, unscaled);
        bool culled = false;
        if (clip.active) {
          Vector2 min, max;
          WorldBounds(*rect, min, max);
          culled = max.x < clip.min.x || min.x > clip.max.x || max.y < clip.min.y || min.y > clip.max.y;
        }
        graphic->hasClip = clip.active;
        graphic->clipMin = clip.min;
        graphic->clipMax = clip.max;
        // A culled graphic still takes a number and a place in drawOrder_; whoever draws the list
        // has to skip it.
        graphic->SetCanvasState(depth++, culled, alpha);
        root.drawOrder_.emplace_back(graphic);
      }
      // Read after the object's own graphics, so a mask clips its children and not itself.
      if (auto* mask = o.GetComponent<RectMask2D>(); mask != nullptr && mask->enabled() && rect != nullptr) {
        Vector2 min, max;
        WorldBounds(*rect, min, max);
        if (clip.active) {
          // Nested masks intersect: spans 0 to 100 and 60 to 200 leave 60 to 100.
          min = {std::max(min.x, clip.min.x), std::max(min.y, clip.min.y)};
          max = {std::min(max.x, clip.max.x), std::min(max.y, clip.max.y)};
        }
        clip = Clip{true, min, max};
      }
      Transform& t = o.transform();
      // Alpha and clip are passed by value, so what one child changes never reaches its siblings.
      for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i).gameObject(), alpha, clip);
    }
  };
  Walker walker{*this, depth, dt, unscaled, {}};
  // The top flag keeps an overriding canvas from deferring itself again when its own tree is
  // visited.
  walker.Visit(gameObject(), 1.0f, Clip{}, true);
  // Only the part not yet drawn is sorted. With 5 and 1 waiting, 1 goes first; if its tree adds a
  // 3, that comes before the 5. Equal orders keep the order in which they were found.
  for (size_t done = 0; done < walker.deferred.size();) {
    // Lowest order first; those found inside deferred trees join the queue.
    std::stable_sort(walker.deferred.begin() + static_cast<long>(done), walker.deferred.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    // Taken as a copy, because Visit may append to the vector and move its elements.
    auto next = walker.deferred[done++];
    walker.Visit(*next.object, next.alpha, next.clip, true);
  }
}

}  // namespace engine
