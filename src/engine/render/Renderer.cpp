/*
 * Ties a drawing component to the render system: enabling registers it, while disabling or
 * destruction takes it out. Moves are passed on as marks, and world bounds are worked out afresh
 * on request. Visibility changes go to handlers on the same object.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/TransformMatrix.h"
#include "engine/render/VisibilityHandler.h"

namespace engine {

Renderer::Renderer() { receivesUpdates_ = false; }

// Indices, visibility and the cached matrix keep their in-class defaults, so a copy starts
// unregistered, with systemIndex_ at -1.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      reportsBoundsChanges_(other.reportsBoundsChanges_),
      sortingLayerID_(other.sortingLayerID_),
      sortingOrder_(other.sortingOrder_) {}

Renderer::~Renderer() {
  if (systemIndex_ >= 0) {
    if (auto* system = RenderSystem::Current()) system->Unregister(*this);
  }
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }

void Renderer::set_sortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }

void Renderer::set_sortingOrder(int order) { sortingOrder_ = std::clamp(order, -32768, 32767); }

Bounds Renderer::bounds() const {
  Bounds local = localBounds();
  const Matrix4x4& m = localToWorldMatrix();
  Vector3 mn = local.min(), mx = local.max();
  Bounds world(m.MultiplyPoint3x4(mn), Vector3::zero());
  // The bits of i choose max or min per axis: i = 5 takes max x, min y, max z. All eight corners
  // count, since a rotation can make any of them the outermost.
  for (int i = 1; i < 8; ++i) {
    Vector3 corner{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
    world.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return world;
}

void Renderer::BoundsChanged() {
  if (systemIndex_ < 0) return;
  if (auto* system = RenderSystem::Current()) system->MarkMoved(*this);
}

void Renderer::OnEnable() {
  if (Engine::Current() != nullptr) RenderSystem::Get().Register(*this);
}

// Unregisters before handlers run, and tells them only if the renderer was visible.
void Renderer::OnDisable() {
  if (auto* system = RenderSystem::Current()) system->Unregister(*this);
  if (visible_) NotifyVisibility(false);
}

void Renderer::NotifyVisibility(bool visible) {
  visible_ = visible;
  // Handlers may change the object's components; walk a copy.
  std::vector<VisibilityHandler*> handlers;
  for (const auto& c : gameObject().components()) {
    if (c && c->alive()) {
      if (auto* h = dynamic_cast<VisibilityHandler*>(c.get())) handlers.push_back(h);
    }
  }
  for (auto* h : handlers) {
    if (visible) {
      h->OnBecameVisible();
    } else {
      h->OnBecameInvisible();
    }
  }
}

}  // namespace engine
