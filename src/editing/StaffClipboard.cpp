/*
 * Fills one staff's clipboard with copies and works out the gaps for pasting. Both copy methods
 * append, so Clear has to run before an unrelated copy. Measures and notes are stored flat, with
 * separate size lists telling where each run or group ends; the lists must therefore grow and be
 * cleared together.
 */
#include "editing/StaffClipboard.h"

#include <stdexcept>

#include "score/GroupingUtils.h"
#include "score/Staff.h"

namespace melodeck {

void StaffClipboard::Clear() {
  Measures.clear();
  MeasureGroupSizes.clear();
  Notes.clear();
  NoteGroupSizes.clear();
  NoteGroupTimes.clear();
}

void StaffClipboard::CopyMeasures(const Staff& staff, const std::vector<int>& measureIndexes) {
  if (measureIndexes.empty()) return;
  // Measures 2, 3, 4 and 7 form the runs 2..4 and 7..7, which adds the sizes 3 and 1 and four
  // measures.
  for (const IndexRange& run : GroupingUtils::IterateMeasureGroups(measureIndexes)) {
    MeasureGroupSizes.push_back(run.Last - run.First + 1);
    for (int m = run.First; m <= run.Last; ++m) Measures.push_back(Measure::Copy(*staff[m]));
  }
}

void StaffClipboard::CopyGroupNotes(const Staff& staff, const std::vector<NoteIndex>& noteIndexes, int startIndex,
                                    int endIndex, float startTimeOffset, float endTimeOffset) {
  if (startIndex < 0 || endIndex > static_cast<int>(noteIndexes.size()) || startIndex >= endIndex) {
    throw std::out_of_range("Note group " + std::to_string(startIndex) + ".." + std::to_string(endIndex) +
                            " outside a selection of " + std::to_string(noteIndexes.size()));
  }
  const size_t countBefore = Notes.size();
  NoteGroupTimes.push_back(startTimeOffset);

  // The selected members of the chord being read, joined into a chord of their own. Every note
  // here is a copy: the chord helpers take over the notes they are given.
  NotePtr pending;
  for (int i = startIndex; i < endIndex; ++i) {
    const NoteIndex& index = noteIndexes[static_cast<size_t>(i)];
    // A pending member implies an earlier entry in this group, so i - 1 stays in range. A
    // different base note completes the chord.
    if (pending && !index.IsSameBaseNote(noteIndexes[static_cast<size_t>(i - 1)])) {
      Notes.push_back(std::move(pending));
      pending.reset();
    }
    const Note& note = *staff[index];
    if (index.IndexInChord == -1) {
      Notes.push_back(Note::Copy(note));
    } else if (pending) {
      // Only the second selected member turns the copy into a chord; a single one stays a plain
      // note.
      if (!pending->IsChord()) pending = Note::CreateChordedNote(pending);
      pending->AddToChord(Note::Copy(note));
    } else {
      pending = Note::Copy(note);
    }
  }
  if (pending) Notes.push_back(std::move(pending));
  NoteGroupSizes.push_back(static_cast<int>(Notes.size() - countBefore));

  // The tolerance ignores rounding leftovers. A length of 2 with 0.5 beyond the area becomes 1.5,
  // set on the copy, so the staff keeps its note.
  if (endTimeOffset > 0.0001f && Notes.size() > countBefore) {
    const NoteIndex& last = noteIndexes[static_cast<size_t>(endIndex - 1)];
    const float wholeLength = staff.At(last.MeasureIndex, last.NoteIndexInMeasure)->Length.Value;
    Notes.back()->SetLength(wholeLength - endTimeOffset);
  }
}

std::vector<float> StaffClipboard::CalculateNoteTimes() const {
  std::vector<float> times(Notes.size(), 0.0f);
  size_t position = 0;
  for (size_t g = 0; g < NoteGroupSizes.size() && g < NoteGroupTimes.size(); ++g) {
    // Group sizes 2 and 3 with times 0 and 1.5 give 0, 0, 1.5, 0, 0.
    if (position < times.size() && NoteGroupSizes[g] > 0) times[position] = NoteGroupTimes[g];
    position += static_cast<size_t>(NoteGroupSizes[g]);
  }
  return times;
}

}  // namespace melodeck
