#pragma once

#include <algorithm>
#include <cmath>

namespace melodeck {

// The tempos the editor's tempo dialog offers, in quarter notes per minute. Imports bring their
// tempos into this range, and playback counts time at a measure's tempo brought into it, so a
// tempo an older or foreign file holds can neither stop the clock nor outrun it.
struct TempoRange {
  static constexpr int Lowest = 1;
  static constexpr int Highest = 500;

  // The nearest tempo of the range; not-a-number gives the lowest.
  [[nodiscard]] static float Clamp(float bpm) {
    if (std::isnan(bpm)) return static_cast<float>(Lowest);
    return std::clamp(bpm, static_cast<float>(Lowest), static_cast<float>(Highest));
  }
};

}  // namespace melodeck
