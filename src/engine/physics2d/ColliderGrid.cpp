/*
 * Bins colliders by world bounds into a sparse hash of square cells, with a wide list for those
 * that cannot be binned. Each collider's slot records where it sits, so Remove visits just those
 * cells; slot and containers must therefore change together. The grid holds raw pointers, so a
 * collider must be removed before it is destroyed.
 */
#include "engine/physics2d/ColliderGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Collider2D.h"

namespace engine {

namespace {
// Cell coordinates stay well inside int so that ranges and keys never overflow.
constexpr float kMaxCellCoordinate = 1 << 30;

// Fills the gap with the last entry, which is why list order is not kept.
void Erase(std::vector<Collider2D*>& list, Collider2D* c) {
  auto it = std::find(list.begin(), list.end(), c);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}
}  // namespace

ColliderGrid::Slot& ColliderGrid::SlotOf(Collider2D& c) { return c.gridSlot_; }
const ColliderGrid::Slot& ColliderGrid::SlotOf(const Collider2D& c) { return c.gridSlot_; }

void ColliderGrid::Reset(float cellSize) {
  for (auto& [key, list] : cells_) {
    // Slots are cleared while the lists still lead to their colliders.
    for (Collider2D* c : list) SlotOf(*c) = {};
  }
  for (Collider2D* c : wide_) SlotOf(*c) = {};
  cells_.clear();
  wide_.clear();
  cellSize_ = cellSize;
}

bool ColliderGrid::CellOf(float v, int& cell) const {
  // Flooring, unlike a cast, puts -0.5 in cell -1 instead of 0 at cell size 1.
  float scaled = std::floor(v / cellSize_);
  if (!(std::fabs(scaled) < kMaxCellCoordinate)) return false;  // also false for NaN
  cell = static_cast<int>(scaled);
  return true;
}

void ColliderGrid::Place(Collider2D& c, Vector2 min, Vector2 max) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The 64-bit product cannot overflow on huge ranges; 16 x 16 cells just fit, 17 x 16 go to the
  // wide list.
  bool binned = CellOf(min.x, x0) && CellOf(min.y, y0) && CellOf(max.x, x1) && CellOf(max.y, y1) && x0 <= x1 &&
                y0 <= y1 && (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1) <= kMaxCellsPerCollider;
  Slot& s = SlotOf(c);
  // Moves within the same cells only refresh the bounds, which queries still test exactly.
  if (s.placed && binned && s.wideIndex < 0 && s.x0 == x0 && s.y0 == y0 && s.x1 == x1 && s.y1 == y1) {
    s.min = min;
    s.max = max;
    return;
  }
  Remove(c);
  s.placed = true;
  s.min = min;
  s.max = max;
  if (!binned) {
    s.wideIndex = static_cast<int>(wide_.size());
    wide_.push_back(&c);
    return;
  }
  s.x0 = x0, s.y0 = y0, s.x1 = x1, s.y1 = y1;
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) cells_[Key(x, y)].push_back(&c);
  }
}

void ColliderGrid::Remove(Collider2D& c) {
  Slot& s = SlotOf(c);
  if (!s.placed) return;
  if (s.wideIndex >= 0) {
    auto index = static_cast<size_t>(s.wideIndex);
    wide_[index] = wide_.back();
    // The entry moved into the gap must learn its new index, or its own removal would hit the
    // wrong element.
    SlotOf(*wide_[index]).wideIndex = static_cast<int>(index);
    wide_.pop_back();
  } else {
    for (int x = s.x0; x <= s.x1; ++x) {
      for (int y = s.y0; y <= s.y1; ++y) {
        auto it = cells_.find(Key(x, y));
        if (it == cells_.end()) continue;
        Erase(it->second, &c);
        if (it->second.empty()) cells_.erase(it);
      }
    }
  }
  // Reset last, because the loops above read their cell range from the slot.
  s = {};
}

}  // namespace engine
