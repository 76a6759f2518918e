#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/CellItems.h"
#include "engine/math/Vector2.h"

namespace engine {

// Where an item sits in a CellGrid; kept on the item.
struct CellGridSlot {
  bool placed = false;
  int wideIndex = -1;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  Vector2 min, max;
  uint32_t visit = 0;  // the last area query that reached the item
};

// A uniform grid of items' world bounds (x and y) for point and area queries. An item sits in
// every cell its bounds cover; one that covers too many cells, or lies too far out to bin, sits in
// a list that every query visits. T keeps its slot in a member `gridSlot_` readable by
// CellGrid<T>.
template <class T>
class CellGrid {
 public:
  // Empties the grid and sets the cell size (a positive, finite size).
  void Reset(float cellSize);
  [[nodiscard]] float cellSize() const { return cellSize_; }
  // Puts the item at the bounds, moving it from where it sat.
  void Place(T& item, Vector2 min, Vector2 max);
  void Remove(T& item);

  // Calls visit(item) for each item whose placed bounds contain the point (edges included), in
  // no particular order. False, visiting nothing, when the point is too far out to bin.
  template <class Visit>
  bool ForEachAt(Vector2 p, Visit&& visit) const;
  // Calls visit(item) once for each item whose placed bounds overlap the area (edges included),
  // in no particular order. False, visiting nothing, when a corner is not a number.
  template <class Visit>
  bool ForEachIn(Vector2 min, Vector2 max, Visit&& visit);

 private:
  static constexpr int kMaxCellsPerItem = 256;
  // Cell coordinates stay well inside int so that ranges and keys never overflow.
  static constexpr float kMaxCellCoordinate = 1 << 30;

  [[nodiscard]] bool CellOf(float v, int& cell) const {
    float scaled = std::floor(v / cellSize_);
    if (!(std::fabs(scaled) < kMaxCellCoordinate)) return false;  // also false for NaN
    cell = static_cast<int>(scaled);
    return true;
  }
  // The cell of `v`, clamped into the range that can be binned.
  [[nodiscard]] int ClampedCellOf(float v) const {
    return static_cast<int>(std::clamp(std::floor(v / cellSize_), -kMaxCellCoordinate, kMaxCellCoordinate));
  }
  [[nodiscard]] static uint64_t Key(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }
  [[nodiscard]] static bool Contains(const CellGridSlot& s, Vector2 p) {
    return !(p.x < s.min.x || p.x > s.max.x || p.y < s.min.y || p.y > s.max.y);
  }
  [[nodiscard]] static bool Overlaps(const CellGridSlot& s, Vector2 min, Vector2 max) {
    return !(max.x < s.min.x || min.x > s.max.x || max.y < s.min.y || min.y > s.max.y);
  }
  std::unordered_map<uint64_t, CellItems<T>> cells_;
  std::vector<T*> wide_;
  float cellSize_ = 1.0f;
  uint32_t visit_ = 0;
};

template <class T>
void CellGrid<T>::Reset(float cellSize) {
  for (auto& [key, list] : cells_) {
    for (T* item : list) item->gridSlot_ = {};
  }
  for (T* item : wide_) item->gridSlot_ = {};
  cells_.clear();
  wide_.clear();
  cellSize_ = cellSize;
}

template <class T>
void CellGrid<T>::Place(T& item, Vector2 min, Vector2 max) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool binned = CellOf(min.x, x0) && CellOf(min.y, y0) && CellOf(max.x, x1) && CellOf(max.y, y1) && x0 <= x1 &&
                y0 <= y1 && (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1) <= kMaxCellsPerItem;
  CellGridSlot& s = item.gridSlot_;
  if (s.placed && binned && s.wideIndex < 0 && s.x0 == x0 && s.y0 == y0 && s.x1 == x1 && s.y1 == y1) {
    s.min = min;
    s.max = max;
    return;
  }
  Remove(item);
  s.placed = true;
  s.min = min;
  s.max = max;
  if (!binned) {
    s.wideIndex = static_cast<int>(wide_.size());
    wide_.push_back(&item);
    return;
  }
  s.x0 = x0, s.y0 = y0, s.x1 = x1, s.y1 = y1;
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) cells_[Key(x, y)].push_back(&item);
  }
}

template <class T>
void CellGrid<T>::Remove(T& item) {
  CellGridSlot& s = item.gridSlot_;
  if (!s.placed) return;
  if (s.wideIndex >= 0) {
    auto index = static_cast<size_t>(s.wideIndex);
    wide_[index] = wide_.back();
    wide_[index]->gridSlot_.wideIndex = static_cast<int>(index);
    wide_.pop_back();
  } else {
    for (int x = s.x0; x <= s.x1; ++x) {
      for (int y = s.y0; y <= s.y1; ++y) {
        auto it = cells_.find(Key(x, y));
        if (it == cells_.end()) continue;
        it->second.Erase(&item);
        if (it->second.empty()) cells_.erase(it);
      }
    }
  }
  s = {};
}

template <class T>
template <class Visit>
bool CellGrid<T>::ForEachAt(Vector2 p, Visit&& visit) const {
  int x = 0, y = 0;
  if (!CellOf(p.x, x) || !CellOf(p.y, y)) return false;
  for (T* item : wide_) {
    if (Contains(item->gridSlot_, p)) visit(item);
  }
  if (auto it = cells_.find(Key(x, y)); it != cells_.end()) {
    for (T* item : it->second) {
      if (Contains(item->gridSlot_, p)) visit(item);
    }
  }
  return true;
}

template <class T>
template <class Visit>
bool CellGrid<T>::ForEachIn(Vector2 min, Vector2 max, Visit&& visit) {
  if (std::isnan(min.x) || std::isnan(min.y) || std::isnan(max.x) || std::isnan(max.y)) return false;
  if (++visit_ == 0) {
    // The stamp wrapped: forget every old one.
    for (auto& [key, list] : cells_) {
      for (T* item : list) item->gridSlot_.visit = 0;
    }
    visit_ = 1;
  }
  for (T* item : wide_) {
    if (Overlaps(item->gridSlot_, min, max)) visit(item);
  }
  const int x0 = ClampedCellOf(min.x), y0 = ClampedCellOf(min.y);
  const int x1 = ClampedCellOf(max.x), y1 = ClampedCellOf(max.y);
  if (x0 > x1 || y0 > y1) return true;
  auto visitCell = [&](const CellItems<T>& list) {
    for (T* item : list) {
      CellGridSlot& s = item->gridSlot_;
      if (s.visit == visit_) continue;
      s.visit = visit_;
      if (Overlaps(s, min, max)) visit(item);
    }
  };
  // Large areas walk the occupied cells instead of every cell they cover.
  if ((int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1) > static_cast<int64_t>(cells_.size())) {
    for (const auto& [key, list] : cells_) {
      auto x = static_cast<int>(static_cast<uint32_t>(key >> 32)), y = static_cast<int>(static_cast<uint32_t>(key));
      if (x >= x0 && x <= x1 && y >= y0 && y <= y1) visitCell(list);
    }
    return true;
  }
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      if (auto it = cells_.find(Key(x, y)); it != cells_.end()) visitCell(it->second);
    }
  }
  return true;
}

}  // namespace engine
