#pragma once

#include <vector>

#include "score/IndexRange.h"
#include "score/NoteIndex.h"

namespace melodeck {

class Staff;

// Cuts selections into runs of consecutive measures and of adjacent notes (computed at the call).
class GroupingUtils {
 public:
  // Runs of consecutive values of an ascending list (equal neighbours stay in one run).
  [[nodiscard]] static std::vector<IndexRange> IterateMeasureGroups(const std::vector<int>& measureIndexes);
  // The sizes of the groups of adjacent notes of an ordered list; across a barline only when
  // doSplitMeasures is false.
  [[nodiscard]] static std::vector<int> IterateNoteGroupSizes(const std::vector<NoteIndex>& noteIndexes,
                                                              const Staff& staff, bool doSplitMeasures);
};

}  // namespace melodeck
