/*
 * Keeps a log of measure changes as a list, with a set beside it for quick lookup of entries.
 * Additions and edits only mark the list dirty; sorting waits until the log is read. The legacy
 * indexes are separate lists, sorted on request.
 */
#include "score/changes/MeasuresChanges.h"

#include <algorithm>

namespace melodeck {

void MeasuresChanges::AddMeasureChange(int measureIndex, MeasureChangeType changeType) {
  const MeasureChangeType blocking = changeTypeThatBlocksMeasureChanges;
  // With Add blocking and an Add entry for measure 3, a Change for measure 3 is dropped, while
  // another Add goes on to the duplicate check.
  if (blocking != MeasureChangeType::Nothing && changeType != blocking &&
      measureChangesSet.contains(MeasureChange(measureIndex, blocking))) {
    return;
  }
  MeasureChange change(measureIndex, changeType);
  // Delete short-circuits past the set, so the list can hold the same deletion several times.
  if (changeType != MeasureChangeType::Delete && !measureChangesSet.insert(change).second) return;
  measureChanges.push_back(change);
  isDirty = true;
}

bool MeasuresChanges::ModifyMeasureChange(const MeasureChange& oldChange, int newMeasureIndex,
                                          MeasureChangeType newChangeType) {
  if (!measureChangesSet.contains(oldChange)) return false;
  MeasureChange replacement(newMeasureIndex, newChangeType);
  measureChangesSet.erase(oldChange);
  measureChangesSet.insert(replacement);
  auto it = std::find(measureChanges.begin(), measureChanges.end(), oldChange);
  // Replaced where it stands; the dirty flag lets the next read move it to its sorted place.
  if (it != measureChanges.end()) *it = replacement;
  isDirty = true;
  return true;
}

bool MeasuresChanges::RemoveMeasureChange(const MeasureChange& change) {
  if (!measureChangesSet.contains(change)) return false;
  measureChangesSet.erase(change);
  isDirty = true;
  auto it = std::find(measureChanges.begin(), measureChanges.end(), change);
  if (it == measureChanges.end()) return false;
  measureChanges.erase(it);
  return true;
}

// Returns the list itself, not a copy, so later additions or Clear affect what the caller holds.
std::vector<MeasureChange>& MeasuresChanges::CalculateMeasureChanges() {
  if (isDirty) {
    std::stable_sort(measureChanges.begin(), measureChanges.end());
    isDirty = false;
  }
  return measureChanges;
}

// Ascending, with an index repeated for each of its entries: Add and Change at 2 give 2, 2.
std::vector<int> MeasuresChanges::CalculateChangedMeasureIndexes() {
  std::vector<int> indexes;
  for (const MeasureChange& change : CalculateMeasureChanges()) indexes.push_back(change.MeasureIndex);
  return indexes;
}

void MeasuresChanges::SortLegacyMeasureIndexes() {
  std::sort(LegacyChangedMeasureIndexes.begin(), LegacyChangedMeasureIndexes.end());
}

void MeasuresChanges::SortLegacyNoteIndexes() {
  std::stable_sort(LegacyChangedNoteIndexes.begin(), LegacyChangedNoteIndexes.end(),
                   [](const NoteIndex& a, const NoteIndex& b) {
                     // Chord position decides only when neither note comes before the other.
                     if (a.ComesBefore(b)) return true;
                     if (b.ComesBefore(a)) return false;
                     return a.IndexInChord < b.IndexInChord;
                   });
}

void MeasuresChanges::Clear() {
  LegacyChangedNoteIndexes.clear();
  LegacyChangedMeasureIndexes.clear();
  measureChanges.clear();
  measureChangesSet.clear();
  // Clearing also lifts the block, so the next edit starts without one.
  changeTypeThatBlocksMeasureChanges = MeasureChangeType::Nothing;
  isDirty = true;
}

}  // namespace melodeck
