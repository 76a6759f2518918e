#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "score/Clef.h"
#include "score/Measure.h"
#include "score/NoteIndex.h"
#include "score/changes/MeasuresChanges.h"

namespace melodeck {

class Staff;
using StaffPtr = std::shared_ptr<Staff>;

// One staff of one part: its measures and the change log of the edit in progress.
class Staff {
 public:
  // The two ends of one tie that a transposition restores.
  struct ConnectionPair {
    NoteIndex TieStartIndex;
    NoteIndex TieEndIndex;
    ConnectionPair(NoteIndex startOfPair, NoteIndex endOfPair) : TieStartIndex(startOfPair), TieEndIndex(endOfPair) {}
  };

  // Every staff of a score holds the same number of measures.
  std::vector<MeasurePtr> Measures;
  // Scratch lists of the transposition's tie bookkeeping; empty outside it.
  std::vector<NotePtr> usedTieStarters;
  std::vector<NotePtr> usedTieEnders;

  Staff() = default;
  // A deep copy of the measures with a fresh, empty change log.
  Staff(const Staff& other);
  Staff& operator=(const Staff&) = delete;

  [[nodiscard]] static std::vector<StaffPtr> CopyStaves(const std::vector<StaffPtr>& staves);

  [[nodiscard]] MeasuresChanges& Changes() { return changes; }
  [[nodiscard]] const MeasuresChanges& Changes() const { return changes; }

  // Indexers; an index outside a list throws std::out_of_range.
  [[nodiscard]] const MeasurePtr& operator[](int measureIndex) const;
  [[nodiscard]] const NotePtr& At(int measureIndex, int noteIndexInMeasure) const;
  // The entry, or the sub-note when IndexInChord is not -1.
  [[nodiscard]] const NotePtr& operator[](const NoteIndex& noteIndex) const;

  [[nodiscard]] bool IsNoteIndexValid(const NoteIndex& noteIndex) const;
  [[nodiscard]] bool AreNotesConsecutiveInOrder(const NoteIndex& noteIndex1, const NoteIndex& noteIndex2) const;
  // The position moved by advancement entries across barlines, stopping at the staff's ends.
  [[nodiscard]] NoteIndex IterateNoteIndex(const NoteIndex& noteIndex, int advancement) const;

  // Searches from the entry after (before) noteStart; no hit gives false and (0, 0, 0).
  bool SearchForwardForNote(int measureStart, int noteStart, const std::function<bool(const Note&)>& noteFilter,
                            NoteIndex& foundNoteIndex, bool doSearchChordNotes) const;
  bool SearchBackwardForNote(int measureStart, int noteStart, const std::function<bool(const Note&)>& noteFilter,
                             NoteIndex& foundNoteIndex, bool doSearchChordNotes) const;

  // The whole-entry positions from first to last, computed at the call.
  [[nodiscard]] std::vector<NoteIndex> IterateNotesBetween(const NoteIndex& first, const NoteIndex& last,
                                                           bool includeFirstNote, bool includeLastNote) const;
  // Quarter notes from the start of first to the end of last; whole measures count their time signature.
  [[nodiscard]] double SumLengthOfNotesOfRange(const NoteIndex& first, const NoteIndex& last) const;

  [[nodiscard]] static bool AreStemsDown(const std::vector<NotePtr>& notes, int startIndex, int endIndex,
                                         const Clef& clef);
  [[nodiscard]] static bool IsStemDown(const Note& note, const Clef& clef);
  // The octave of a step picked above or below the middle line of a clef.
  [[nodiscard]] static int OctaveOfPitch(ClefType clefType, int step, bool isAboveMiddleNote);

  [[nodiscard]] bool Equals(const Staff& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const;
  [[nodiscard]] std::string ToString() const;

  bool operator==(const Staff& other) const;

 private:
  [[nodiscard]] int NoteCount(int measureIndex) const;

  MeasuresChanges changes;
};

}  // namespace melodeck
