/*
 * Identifies one note across the staves of a score with four plain integers, and converts to and
 * from the staff-local NoteIndex. Hash and text are built from the NoteIndex ones with the staff
 * added in front.
 */
#pragma once

#include <string>

#include "score/NoteIndex.h"

namespace melodeck {

// A position in the score: the staff's index in Score::AllStaves and a NoteIndex in it.
struct GlobalNoteIndex {
  int StaffIndexInScore = 0;
  int MeasureIndex = 0;
  int NoteIndexInMeasure = 0;
  // Starts at -1, below any list position, while the other fields start at the first entry.
  int IndexInChord = -1;

  GlobalNoteIndex() = default;
  GlobalNoteIndex(int staffIndexInScore, int measureIndex, int noteIndexInMeasure, int indexInChord)
      : StaffIndexInScore(staffIndexInScore),
        MeasureIndex(measureIndex),
        NoteIndexInMeasure(noteIndexInMeasure),
        IndexInChord(indexInChord) {}
  GlobalNoteIndex(int staffIndexInScore, const NoteIndex& noteIndexInStaff)
      : GlobalNoteIndex(staffIndexInScore, noteIndexInStaff.MeasureIndex, noteIndexInStaff.NoteIndexInMeasure,
                        noteIndexInStaff.IndexInChord) {}

  // Drops the staff, so positions on different staves can give equal results.
  [[nodiscard]] NoteIndex NoteIndexStruct() const { return {MeasureIndex, NoteIndexInMeasure, IndexInChord}; }
  // Ignores the chord index: (0, 2, 3, -1) and (0, 2, 3, 1) share a base note though they compare
  // unequal.
  [[nodiscard]] bool IsSameBaseNote(const GlobalNoteIndex& other) const {
    return StaffIndexInScore == other.StaffIndexInScore && MeasureIndex == other.MeasureIndex &&
           NoteIndexInMeasure == other.NoteIndexInMeasure;
  }
  [[nodiscard]] bool Equals(const GlobalNoteIndex& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const {
    // Unsigned arithmetic wraps on overflow, which signed int must not do.
    return static_cast<int>(static_cast<unsigned>(StaffIndexInScore) * 92821u * 92821u * 92821u +
                            static_cast<unsigned>(NoteIndexStruct().GetHashCode()));
  }
  [[nodiscard]] std::string ToString() const {
    return std::to_string(StaffIndexInScore) + ", " + NoteIndexStruct().ToString();
  }

  bool operator==(const GlobalNoteIndex&) const = default;
};

}  // namespace melodeck
