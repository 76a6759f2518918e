#pragma once

#include <vector>

#include "score/Measure.h"

namespace melodeck {

// The order in which playback passes through a staff's measures: a repeat section twice, the
// measures of a first ending only on the first pass, a closing repeat with no repeat start before
// it going back to the first measure, and a second repeat end met after the jump back not jumping
// again.
class MidiRepeatUnfolding {
 public:
  [[nodiscard]] static std::vector<int> PlayOrder(const std::vector<MeasurePtr>& measures);
};

}  // namespace melodeck
