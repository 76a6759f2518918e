#pragma once

#include "sheet/selections/MeasureSelectionChangeResult.h"

namespace melodeck {

// One record of a staff's measure selection log.
struct MeasureSelectionsChangeInStaff {
  int MeasureIndex = 0;
  MeasureSelectionChangeResult Result = MeasureSelectionChangeResult::None;

  auto operator<=>(const MeasureSelectionsChangeInStaff&) const = default;
};

}  // namespace melodeck
