/*
 * Walks an ordered selection once and decides for each entry whether it extends the last group or
 * opens a new one. Measures come out as inclusive ranges, notes as sizes that add up to the number
 * of indexes given; empty input gives an empty list.
 */
#include "score/GroupingUtils.h"

#include "score/Staff.h"

namespace melodeck {

std::vector<IndexRange> GroupingUtils::IterateMeasureGroups(const std::vector<int>& measureIndexes) {
  std::vector<IndexRange> groups;
  for (size_t i = 0; i < measureIndexes.size(); ++i) {
    const int value = measureIndexes[i];
    // Measures 2, 3, 3, 5 give [2,3] and [5,5]. The list must ascend, since a smaller value also
    // passes this test and would pull Last back. The difference is taken in long long so it cannot
    // overflow.
    if (i > 0 && static_cast<long long>(value) - groups.back().Last <= 1) {
      groups.back().Last = value;
    } else {
      groups.emplace_back(value, value);
    }
  }
  return groups;
}

std::vector<int> GroupingUtils::IterateNoteGroupSizes(const std::vector<NoteIndex>& noteIndexes, const Staff& staff,
                                                      bool doSplitMeasures) {
  std::vector<int> sizes;
  for (size_t k = 0; k < noteIndexes.size(); ++k) {
    bool joins = false;
    if (k > 0) {
      const NoteIndex& previous = noteIndexes[k - 1];
      const NoteIndex& current = noteIndexes[k];
      if (current.MeasureIndex == previous.MeasureIndex) {
        const int step = current.NoteIndexInMeasure - previous.NoteIndexInMeasure;
        // Notes of one chord share NoteIndexInMeasure, hence step 0.
        joins = step == 0 || step == 1;
      } else if (!doSplitMeasures && current.MeasureIndex == previous.MeasureIndex + 1 &&
                 current.NoteIndexInMeasure == 0 && previous.MeasureIndex >= 0 &&
                 previous.MeasureIndex < static_cast<int>(staff.Measures.size())) {
        // The conditions above keep this index inside the staff; only a measure's last note
        // touches the next measure's first.
        joins = previous.NoteIndexInMeasure == staff[previous.MeasureIndex]->Count() - 1;
      }
    }
    if (joins) {
      ++sizes.back();
    } else {
      sizes.push_back(1);
    }
  }
  return sizes;
}

}  // namespace melodeck
