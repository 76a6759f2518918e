#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "editing/IUndoHistoryNode.h"
#include "score/GlobalNoteIndex.h"
#include "score/Measure.h"
#include "score/NoteIndex.h"
#include "score/changes/MeasureChange.h"

namespace melodeck {

class Score;

// A history step of note and measure edits: per staff, the change list of the edit and deep
// copies of only the measures it replaced, deleted, wrote or added, plus the selection and cursor
// before and after the edit. Every measure it stores is its own copy, and every application
// inserts fresh copies, so no score ever shares a measure with a step.
class MeasureChangesHistoryNode : public IUndoHistoryNode {
 public:
  using ChangesPerStaff = std::vector<std::vector<MeasureChange>>;
  using MeasuresPerStaff = std::vector<std::vector<MeasurePtr>>;
  using NoteIndexesPerStaff = std::vector<std::vector<NoteIndex>>;

  ChangesPerStaff MeasureChanges;
  // The inverse lists, built on the first Undo and kept.
  std::optional<ChangesPerStaff> ReversedMeasureChanges;
  // In change order: the measures before the edit that the changes replace or delete ...
  MeasuresPerStaff OriginalMeasures;
  // ... and the measures after the edit that the changes write or add.
  MeasuresPerStaff NewMeasures;
  std::optional<NoteIndexesPerStaff> OriginalSelectedNoteIndexes;
  std::optional<GlobalNoteIndex> OriginalCursorPosition;
  std::optional<NoteIndexesPerStaff> NewSelectedNoteIndexes;
  std::optional<GlobalNoteIndex> NewCursorPosition;

  // Compares the changed measures of `originalScore` (the state before the edit) with those of
  // `newScore` (after it). A change type other than Delete, Add, Change and ChangePitchOnly throws
  // UnknownEnumValueException; an index outside a staff throws std::out_of_range.
  [[nodiscard]] static std::shared_ptr<MeasureChangesHistoryNode> GenerateMeasureChangesHistoryNode(
      const Score& originalScore, const Score& newScore, const ChangesPerStaff& measureChangesPerStaff);

  void Undo(Score& score) override;
  void Redo(Score& score) override;

  // The measures the step holds, for the memory figures of the benchmarks.
  [[nodiscard]] size_t StoredMeasureCount() const;

 private:
  void CalculateReverseMeasureChanges();
  static void ApplyChanges(Score& score, const ChangesPerStaff& changes, const MeasuresPerStaff& postChangeMeasures);
};

}  // namespace melodeck
