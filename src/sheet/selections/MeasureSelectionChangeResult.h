#pragma once

namespace melodeck {

// What one measure-level selection change did on one staff.
enum class MeasureSelectionChangeResult : int {
  None = 0,
  MeasureSelected = 1,
  MeasureDeselected = 2,
};

}  // namespace melodeck
