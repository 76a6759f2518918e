#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;

// A uniform grid of collider world bounds for point queries. A collider sits in every cell its
// bounds cover; one that covers too many cells, or lies too far out to bin, sits in a list that
// every query visits.
class ColliderGrid {
 public:
  // Where a collider sits; kept on the collider.
  struct Slot {
    bool placed = false;
    int wideIndex = -1;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    Vector2 min, max;
  };

  // Empties the grid and sets the cell size (a positive, finite size).
  void Reset(float cellSize);
  [[nodiscard]] float cellSize() const { return cellSize_; }
  // Puts the collider at the bounds, moving it from where it sat.
  void Place(Collider2D& c, Vector2 min, Vector2 max);
  void Remove(Collider2D& c);

  // Calls visit(c) for each collider whose placed bounds contain the point (edges included), in no
  // particular order. False, visiting nothing, when the point is too far out to bin.
  template <class Visit>
  bool ForEachAt(Vector2 p, Visit&& visit) const;

 private:
  static constexpr int kMaxCellsPerCollider = 256;
  static Slot& SlotOf(Collider2D& c);
  static const Slot& SlotOf(const Collider2D& c);
  [[nodiscard]] bool CellOf(float v, int& cell) const;
  [[nodiscard]] static uint64_t Key(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }
  [[nodiscard]] static bool Contains(const Slot& s, Vector2 p) {
    return !(p.x < s.min.x || p.x > s.max.x || p.y < s.min.y || p.y > s.max.y);
  }

  std::unordered_map<uint64_t, std::vector<Collider2D*>> cells_;
  std::vector<Collider2D*> wide_;
  float cellSize_ = 1.0f;
};

template <class Visit>
bool ColliderGrid::ForEachAt(Vector2 p, Visit&& visit) const {
  int x = 0, y = 0;
  if (!CellOf(p.x, x) || !CellOf(p.y, y)) return false;
  for (Collider2D* c : wide_) {
    if (Contains(SlotOf(*c), p)) visit(c);
  }
  if (auto it = cells_.find(Key(x, y)); it != cells_.end()) {
    for (Collider2D* c : it->second) {
      if (Contains(SlotOf(*c), p)) visit(c);
    }
  }
  return true;
}

}  // namespace engine
