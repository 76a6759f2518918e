#pragma once

#include <vector>

#include "editing/StaffClipboard.h"
#include "score/Score.h"

namespace melodeck {

// The editor's own clipboard for copying measures and notes: one StaffClipboard per staff of
// the score, parallel to Score::AllStaves. It lives in memory only and keeps its contents across
// edits, undo and redo until the next copy.
class ScoreClipboard {
 public:
  using NoteIndexesPerStaff = std::vector<std::vector<NoteIndex>>;

  // One empty staff clipboard, as at start-up.
  ScoreClipboard() : staffClipboards_(1) {}

  // Replaces the contents with the selection: the selected measures of every flagged staff, and
  // the selected notes (chord members included) cut into time-aligned groups. With no staff
  // flagged nothing changes.
  void Copy(const Score& score, const std::vector<int>& selectedMeasureIndexes,
            const std::vector<bool>& shouldCopyFromStaff, const NoteIndexesPerStaff& selectedNoteIndexes);
  [[nodiscard]] bool HasContents() const;

  // Per staff clipboard, its list of the field.
  [[nodiscard]] std::vector<std::vector<MeasurePtr>> AcquireStavesMeasures() const;
  [[nodiscard]] std::vector<std::vector<NotePtr>> AcquireStavesNotes() const;
  [[nodiscard]] std::vector<std::vector<float>> AcquireStavesNoteGroupTimes() const;
  [[nodiscard]] std::vector<std::vector<int>> AcquireStavesMeasureGroupSizes() const;
  [[nodiscard]] std::vector<std::vector<int>> AcquireStavesNoteGroupSizes() const;
  [[nodiscard]] std::vector<std::vector<float>> CalculateNoteTimes() const;

  // Trims or extends the list to nElements; new staff clipboards are empty.
  void SetSize(int nElements);
  void AddStaff(int index);
  void RemoveStaff(int index);
  void SwapStaves(int index1, int index2);
  void Clear();

  [[nodiscard]] const std::vector<StaffClipboard>& StaffClipboards() const { return staffClipboards_; }

  // The time in quarter notes from the end of `first` to the start of `last` in one staff (plus
  // first's own length when asked); whole measures in between count their time signature.
  [[nodiscard]] static float CalculateTimeBetweenNoteIndexes(const NoteIndex& first, const NoteIndex& last,
                                                             const std::vector<MeasurePtr>& measures,
                                                             bool includeFirstNote);
  // The time from a point in a measure (inside the note that sounds then, to its end) to the
  // start of `end`.
  [[nodiscard]] static float CalculateTimeSinceTimeInMeasure(float timeInMeasure, int measureIndex, const NoteIndex& end,
                                                             const std::vector<MeasurePtr>& measures);

 private:
  void CopyNotes(const Score& score, const NoteIndexesPerStaff& selectedNoteIndexes);
  [[nodiscard]] StaffClipboard& At(size_t staffIndex);

  std::vector<StaffClipboard> staffClipboards_;
};

}  // namespace melodeck
