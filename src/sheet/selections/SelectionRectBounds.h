#pragma once

#include <algorithm>
#include <limits>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

namespace melodeck {

// The world rectangle around the highlights of a selection, widened box by box. With nothing
// added it is the fallback box (the cursor's), never the starting extremes.
class SelectionRectBounds {
 public:
  void Widen(const engine::Bounds& box) {
    const engine::Vector3 low = box.min();
    const engine::Vector3 high = box.max();
    xMin_ = std::min(xMin_, low.x);
    yMin_ = std::min(yMin_, low.y);
    xMax_ = std::max(xMax_, high.x);
    yMax_ = std::max(yMax_, high.y);
    empty_ = false;
  }
  [[nodiscard]] bool IsEmpty() const { return empty_; }
  [[nodiscard]] engine::Rect ToRect(const engine::Bounds& fallback) const {
    if (empty_) {
      const engine::Vector3 low = fallback.min();
      const engine::Vector3 size = fallback.size();
      return {low.x, low.y, size.x, size.y};
    }
    return engine::Rect::MinMaxRect(xMin_, yMin_, xMax_, yMax_);
  }

 private:
  float xMin_ = std::numeric_limits<float>::max();
  float yMin_ = std::numeric_limits<float>::max();
  float xMax_ = -std::numeric_limits<float>::max();
  float yMax_ = -std::numeric_limits<float>::max();
  bool empty_ = true;
};

}  // namespace melodeck
