#pragma once

#include <set>
#include <vector>

#include "score/NoteIndex.h"
#include "score/changes/MeasureChange.h"

namespace melodeck {

// A staff's log of the edit in progress: which measures were deleted, added or changed.
class MeasuresChanges {
 public:
  // Notes and measures an operation reports as changed, in the order reported (duplicates kept).
  std::vector<NoteIndex> LegacyChangedNoteIndexes;
  std::vector<int> LegacyChangedMeasureIndexes;

  // Delete entries are always appended (measure deletion relies on repeated deletions); other
  // entries once per index and type.
  void AddMeasureChange(int measureIndex, MeasureChangeType changeType);
  // Until Clear, a measure that has an entry of changeType gets no entries of other types.
  void BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType changeType) {
    changeTypeThatBlocksMeasureChanges = changeType;
  }
  bool ModifyMeasureChange(const MeasureChange& oldChange, int newMeasureIndex, MeasureChangeType newChangeType);
  bool RemoveMeasureChange(const MeasureChange& change);
  [[nodiscard]] bool HasChanges() const { return !measureChanges.empty(); }
  // The log itself, sorted by index and then type.
  [[nodiscard]] std::vector<MeasureChange>& CalculateMeasureChanges();
  [[nodiscard]] std::vector<int> CalculateChangedMeasureIndexes();
  void AddLegacyNoteIndex(const NoteIndex& noteIndex) { LegacyChangedNoteIndexes.push_back(noteIndex); }
  void AddLegacyMeasureIndex(int measureIndex) { LegacyChangedMeasureIndexes.push_back(measureIndex); }
  void SortLegacyMeasureIndexes();
  void SortLegacyNoteIndexes();
  void Clear();

 private:
  std::vector<MeasureChange> measureChanges;
  std::set<MeasureChange> measureChangesSet;
  MeasureChangeType changeTypeThatBlocksMeasureChanges = MeasureChangeType::Nothing;
  bool isDirty = false;
};

}  // namespace melodeck
