/*
 * Finds the 2D colliders under a point, topmost first, using a registry of colliders and a grid
 * over their bounds. Registering or moving a collider puts it on a waiting list, and the next
 * query places the waiting ones in the grid before it searches. The query then filters candidates
 * by layer, bounds and exact shape, and sorts them into the caller's buffer. The public overloads
 * share that routine and differ in what they store per hit.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/TransformMatrix.h"

namespace engine {

namespace {
// Sort key of one hit. Without an active renderer, layer and order stay 0, so z and then sequence
// decide between two such hits.
struct HitKey {
  bool hasRenderer = false;
  int layer = 0;
  int order = 0;
  float z = 0;
  uint32_t sequence = 0;
};

// True when a lies above b.
bool Above(const HitKey& a, const HitKey& b) {
  if (a.hasRenderer != b.hasRenderer) return a.hasRenderer;
  if (a.layer != b.layer) return a.layer > b.layer;
  if (a.order != b.order) return a.order > b.order;
  if (a.z != b.z) return a.z < b.z;
  return a.sequence > b.sequence;
}

// Collects hits topmost first into a fixed buffer; `put` writes slot i.
template <class Slot, class Put, class Get>
int Query(Vector2 point, LayerMask mask, std::span<Slot> out, Put&& put, Get&& get, uint32_t (*sequenceOf)(const Collider2D&)) {
  auto* world = Physics2DWorld::Current();
  if (world == nullptr || out.empty()) return 0;
  auto keyOf = [&](const Collider2D& c, float z) {
    HitKey k;
    k.z = z;
    k.sequence = sequenceOf(c);
    // The first active renderer in component order supplies the layer and order; later ones on the
    // same object are ignored.
    for (const auto& comp : c.gameObject().components()) {
      if (auto* r = dynamic_cast<const Renderer*>(comp.get()); r != nullptr && r->isActiveAndEnabled()) {
        k.hasRenderer = true;
        k.layer = SortingLayer::GetLayerValueFromID(r->sortingLayerID());
        k.order = r->sortingOrder();
        break;
      }
    }
    return k;
  };
  int count = 0;
  const int capacity = static_cast<int>(out.size());
  // The order is total (sequences differ), so it does not depend on the order colliders are visited.
  auto consider = [&](Collider2D* c) {
    if (!mask.Contains(c->gameObject().layer())) return;
    const Matrix4x4& m = c->localToWorldMatrix();
    Bounds b = c->bounds();
    Vector3 mn = b.min(), mx = b.max();
    // Points on the edge of the box pass. This test spares clear misses the exact shape test
    // below.
    if (point.x < mn.x || point.x > mx.x || point.y < mn.y || point.y > mx.y) return;
    if (!c->OverlapPoint(point)) return;
    HitKey key = keyOf(*c, m.m[2][3]);
    // Insert in order, dropping the lowest when the buffer is full.
    int at = count;
    // Walks up from the lowest stored hit until one lies above the new one. Keys of stored hits
    // are computed again each time, which is why the caller supplies `get`, and no side buffer is
    // needed.
    while (at > 0) {
      Collider2D* other = get(out[static_cast<size_t>(at - 1)]);
      if (!Above(key, keyOf(*other, other->localToWorldMatrix().m[2][3]))) break;
      --at;
    }
    if (at >= capacity) return;
    // With capacity 3 and 3 hits stored, a new topmost hit has at = 0 and last = 2: slots 1 and 0
    // move down one place, the old slot 2 is overwritten and count stays 3.
    int last = std::min(count, capacity - 1);
    for (int i = last; i > at; --i) out[static_cast<size_t>(i)] = out[static_cast<size_t>(i - 1)];
    put(out[static_cast<size_t>(at)], c);
    count = std::min(count + 1, capacity);
  };
  // A false result from the grid means falling back to testing every registered collider.
  if (!world->UpdatedGrid().ForEachAt(point, consider)) {
    for (Collider2D* c : world->colliders()) consider(c);
  }
  return count;
}
}  // namespace

Physics2DWorld& Physics2DWorld::Get() { return Engine::Instance().Module<Physics2DWorld>(); }

Physics2DWorld* Physics2DWorld::Current() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->FindModule<Physics2DWorld>() : nullptr;
}

void Physics2DWorld::Register(Collider2D& c) {
  if (c.worldIndex_ >= 0) return;
  c.worldIndex_ = static_cast<int>(colliders_.size());
  // A collider that registers again gets a new number, so it then wins ties against those
  // registered earlier.
  c.sequence_ = nextSequence_++;
  colliders_.push_back(&c);
  MarkMoved(c);
}

void Physics2DWorld::Unregister(Collider2D& c) {
  if (c.worldIndex_ < 0) return;
  auto index = static_cast<size_t>(c.worldIndex_);
  // Swap with the last entry and pop, which avoids shifting the vector. When c is itself the last
  // entry, the index line below writes to c, so its worldIndex_ may be set to -1 only afterwards.
  colliders_[index] = colliders_.back();
  colliders_[index]->worldIndex_ = static_cast<int>(index);
  colliders_.pop_back();
  c.worldIndex_ = -1;
  // A collider still waiting for placement must leave that list too, or the next UpdatedGrid would
  // use a pointer to an unregistered collider.
  if (c.movedIndex_ >= 0) {
    auto at = static_cast<size_t>(c.movedIndex_);
    moved_[at] = moved_.back();
    moved_[at]->movedIndex_ = static_cast<int>(at);
    moved_.pop_back();
    c.movedIndex_ = -1;
  }
  grid_.Remove(c);
}

void Physics2DWorld::MarkMoved(Collider2D& c) {
  // Unregistered colliders are ignored, and one that is already waiting is not queued twice.
  if (c.worldIndex_ < 0 || c.movedIndex_ >= 0) return;
  c.movedIndex_ = static_cast<int>(moved_.size());
  moved_.push_back(&c);
}

const CellGrid<Collider2D>& Physics2DWorld::UpdatedGrid() {
  // Rebuilds once the count has more than doubled since the cell size was chosen. Starting from 0,
  // the first collider triggers it; built for 1, the next rebuild comes at 3 colliders.
  if (colliders_.size() > 2 * gridBuiltFor_) Rebuild();
  for (Collider2D* c : moved_) {
    // Clearing the index lets a later MarkMoved queue this collider again.
    c->movedIndex_ = -1;
    Bounds b = c->bounds();
    grid_.Place(*c, {b.min().x, b.min().y}, {b.max().x, b.max().y});
    // Armed after the bounds were read: the next move of the object or a parent reports again.
    c->transform().ArmMoveWatch();
  }
  moved_.clear();
  return grid_;
}

void Physics2DWorld::Rebuild() {
  // Cells about twice the typical collider's extent: most colliders cover a few cells and a
  // point's cell holds what is near it.
  std::vector<float> extents;
  extents.reserve(colliders_.size());
  for (Collider2D* c : colliders_) {
    Vector3 size = c->bounds().size();
    float extent = std::max(size.x, size.y);
    // Infinite or NaN extents are left out, as NaN would break the ordering nth_element relies on.
    if (std::isfinite(extent)) extents.push_back(extent);
  }
  float cell = 1.0f;
  if (!extents.empty()) {
    auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
    std::nth_element(extents.begin(), middle, extents.end());
    // The median resists a few huge colliders: extents 1, 2 and 10 give 2, so cells of 4. A zero
    // median, or one that overflows when doubled, leaves the size at 1.
    if (*middle > 0 && std::isfinite(*middle * 2)) cell = *middle * 2;
  }
  grid_.Reset(cell);
  gridBuiltFor_ = colliders_.size();
  // Queues everything for placement at the new cell size, so this has to run before UpdatedGrid
  // walks moved_.
  for (Collider2D* c : colliders_) MarkMoved(*c);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
  Collider2D* top[1] = {nullptr};
  return OverlapPointNonAlloc(point, std::span<Collider2D*>(top), mask) > 0 ? top[0] : nullptr;
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, LayerMask mask) {
  return Query(
      point, mask, results, [](Collider2D*& slot, Collider2D* c) { slot = c; }, [](Collider2D* slot) { return slot; },
      [](const Collider2D& c) { return c.sequence_; });
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<RaycastHit2D> results, LayerMask mask) {
  return Query(
      point, mask, results,
      [point](RaycastHit2D& slot, Collider2D* c) { slot = {c, &c->transform(), point, 0.0f}; },
      [](const RaycastHit2D& slot) { return slot.collider; }, [](const Collider2D& c) { return c.sequence_; });
}

}  // namespace engine
