#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/math/CellGrid.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Transform;

// One collider found by a point query.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Transform* transform = nullptr;
  Vector2 point;
  float distance = 0.0f;
  explicit operator bool() const { return collider != nullptr; }
};

// The running engine's enabled 2D colliders, with a grid of their world bounds. Colliders that
// moved (their transforms, a parent's, or their shape changed) are re-placed on the next query.
class Physics2DWorld : public EngineModule {
 public:
  explicit Physics2DWorld(Engine&) {}
  [[nodiscard]] static Physics2DWorld& Get();
  [[nodiscard]] static Physics2DWorld* Current();
  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  void MarkMoved(Collider2D& c);
  [[nodiscard]] const std::vector<Collider2D*>& colliders() const { return colliders_; }
  // Brings the grid up to date with every registered collider's bounds.
  const CellGrid<Collider2D>& UpdatedGrid();

 private:
  void Rebuild();

  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> moved_;
  CellGrid<Collider2D> grid_;
  size_t gridBuiltFor_ = 0;  // how many colliders the cell size was chosen for
  uint32_t nextSequence_ = 1;
};

// Point queries over the 2D colliders. Results come topmost first: colliders whose object has
// a renderer before those without, then by the renderer's sorting layer and order (higher
// first), then nearer (smaller world z) first, then the later enabled first.
class Physics2D {
 public:
  // The topmost collider at the point, or null.
  [[nodiscard]] static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::DefaultRaycastLayers());
  // Fills `results` with the topmost colliders at the point (as many as fit) and returns how
  // many; allocates nothing.
  static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results,
                                  LayerMask mask = LayerMask::DefaultRaycastLayers());
  // The same as hit records (point = the query point, distance 0).
  static int OverlapPointNonAlloc(Vector2 point, std::span<RaycastHit2D> results,
                                  LayerMask mask = LayerMask::DefaultRaycastLayers());
};

}  // namespace engine
