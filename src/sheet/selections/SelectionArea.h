#pragma once

#include <optional>
#include <vector>

namespace melodeck {

// One time-aligned block of a selection over several staves, with each staff's run of selected
// notes in it. The arrays hold one element per staff of the score; a staff whose run size in the
// block is 0 has nothing in it and keeps the values of an earlier block.
class SelectionArea {
 public:
  // Number of this block, from 0; also the index into every staff's list of run sizes.
  int GroupIndex = 0;
  // Quarter notes from the start of measure StartMeasureIndex.
  float StartTime = 0.0f;
  float Duration = 0.0f;
  // Start of each staff's run, from the start of measure StartMeasureIndex.
  std::vector<float> GroupStartTimeForEachStaff;
  // End of each staff's run inside the block, from StartTime.
  std::vector<float> GroupDurationForEachStaff;
  // The earliest measure in which a run of this block begins.
  int StartMeasureIndex = 0;
  // Position of each staff's run in that staff's list of selected notes.
  std::vector<int> GroupStartIndexesForEachStaff;
  // Per staff the sizes of its runs, one per block so far and one per run to come; none for a
  // staff without a selection.
  std::vector<std::optional<std::vector<int>>> NoteGroupSizesForEachStaff;

  // The number of list entries the staff contributes to this block; 0 when it has none.
  [[nodiscard]] int RunSizeOf(int staffIndex) const;
};

}  // namespace melodeck
