#pragma once

namespace melodeck {

// What one note-level selection change did on one staff.
enum class NoteSelectionChangeResult : int {
  None = 0,
  // Added to a measure that already had a selection.
  NoteSelected = 1,
  // A chord member was added and the whole chord is now selected.
  NoteAndChordSelected = 2,
  // Added to a measure that had no selection.
  NoteAndMeasureSelected = 3,
  // Removed; its measure keeps other selected notes.
  NoteDeselected = 4,
  // One member taken out of a chord selected whole; the other members stay selected singly.
  NoteAndChordDeselected = 5,
  // Removed, and its measure has no selection left.
  NoteAndMeasureDeselected = 6,
};

}  // namespace melodeck
