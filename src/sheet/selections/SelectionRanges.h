#pragma once

#include <vector>

#include "score/GlobalNoteIndex.h"
#include "score/Score.h"

namespace melodeck {

// The model side of range selection and of moving the cursor between staves: which notes a
// range covers and which note of another staff sounds at a time.
class SelectionRanges {
 public:
  SelectionRanges() = delete;

  // The whole notes of the staff from the earlier to the later of a and b (by measure, then note
  // position; chord indexes ignored), both included.
  [[nodiscard]] static std::vector<NoteIndex> NotesBetween(const Staff& staff, const NoteIndex& a, const NoteIndex& b);

  // Per staff of the score, the notes a rectangle from a to b covers: from the start of the
  // earlier note to the end of the later one, on every visible staff between the two notes'
  // staves and on every visible staff that holds a selection in the snapshot.
  [[nodiscard]] static std::vector<std::vector<NoteIndex>> SuperRangeNotes(
      const Score& score, const std::vector<std::vector<NoteIndex>>& snapshot, const GlobalNoteIndex& a,
      const GlobalNoteIndex& b);

  // The staff indexes of the visible parts' staves, in score order.
  [[nodiscard]] static std::vector<int> VisibleStaffIndexes(const Score& score);

  // The note position of the measure that sounds at the time: the note starting at it (within
  // the time tolerance), else the note before the first that starts later, else the last note.
  [[nodiscard]] static int NoteSoundingAt(const Measure& measure, float time);
};

}  // namespace melodeck
