#pragma once

#include <vector>

#include "score/Measure.h"
#include "score/Note.h"
#include "score/NoteIndex.h"

namespace melodeck {

class Staff;

// What one staff holds on the editor's clipboard: whole measures for pasting measures, and the
// copied notes cut into time-aligned groups for pasting notes at a point in time. Everything in
// it is the clipboard's own copy; pasting inserts further copies.
class StaffClipboard {
 public:
  // Copies of the copied measures, in measure order.
  std::vector<MeasurePtr> Measures;
  // Copies of the copied notes and chords, in order.
  std::vector<NotePtr> Notes;
  // Per note group: the time in quarter notes to leave before its first note.
  std::vector<float> NoteGroupTimes;
  // Per run of consecutive copied measures: its length.
  std::vector<int> MeasureGroupSizes;
  // Per note group: how many entries of Notes it has.
  std::vector<int> NoteGroupSizes;

  void Clear();
  // True when it holds a measure; notes alone do not count.
  [[nodiscard]] bool HasContents() const { return !Measures.empty(); }
  // Appends copies of the listed measures (ascending) run by run.
  void CopyMeasures(const Staff& staff, const std::vector<int>& measureIndexes);
  // Appends one note group: entries startIndex .. endIndex - 1 of the staff's selection list, the
  // selected members of one chord joined into one chord. A group that reaches endTimeOffset past
  // its area is cut at the area's end.
  void CopyGroupNotes(const Staff& staff, const std::vector<NoteIndex>& noteIndexes, int startIndex, int endIndex,
                      float startTimeOffset, float endTimeOffset);
  // Parallel to Notes: each group's first note holds the group's time, every other note 0.
  [[nodiscard]] std::vector<float> CalculateNoteTimes() const;
};

}  // namespace melodeck
