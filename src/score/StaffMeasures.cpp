/*
 * Adds, deletes and pastes whole measures and keeps repeat signs, ending numbers, ties and
 * recorded changes in line with the new numbering. A selection is split into runs of neighbouring
 * measures. Insertions go through the runs in order with a growing shift and end with a tie scan
 * over the staff. Deletion first repairs ties and signs while the old indexes still hold, then
 * renumbers the records, and erases measures after that.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "score/GroupingUtils.h"
#include "score/Staff.h"
#include "score/StaffEditing.h"

namespace melodeck {

using staff_editing::Changed;

// insertionIndex may equal the list's size, which appends. Nothing is recorded here; that is left
// to the caller.
void Staff::GenerateEmptyMeasuresAtIndex(int measuresCount, int insertionIndex, std::vector<MeasurePtr>& measures,
                                         const Measure& referenceMeasure) {
  std::vector<MeasurePtr> fresh;
  for (int i = 0; i < measuresCount; ++i) fresh.push_back(Measure::GenerateEmptyMeasure(referenceMeasure));
  measures.insert(measures.begin() + insertionIndex, fresh.begin(), fresh.end());
}

void Staff::AddMeasures(const std::vector<int>& selectedMeasureIndexes, int nMeasuresToInsert, bool addMeasureBefore,
                        bool doAdjustRepeats) {
  int shift = 0;
  for (const IndexRange& group : GroupingUtils::IterateMeasureGroups(selectedMeasureIndexes)) {
    // shift is the number of measures inserted for earlier runs. For runs 1-2 and 5 with two
    // measures added after each, the new ones go in at 3 and at 2 + 5 + 1 = 8.
    const int insertionIndex = addMeasureBefore ? shift + group.First : shift + group.Last + 1;
    const MeasurePtr reference = addMeasureBefore ? Measures[static_cast<size_t>(shift + group.First)]
                                                  : Measures[static_cast<size_t>(shift + group.Last)];
    GenerateEmptyMeasuresAtIndex(nMeasuresToInsert, insertionIndex, Measures, *reference);
    for (int i = insertionIndex; i < insertionIndex + nMeasuresToInsert; ++i) {
      changes.AddLegacyMeasureIndex(i);
      changes.AddMeasureChange(i, MeasureChangeType::Add);
    }
    if (doAdjustRepeats) {
      AdjustRepeatsAfterMeasuresInsertion(*reference, insertionIndex, nMeasuresToInsert, false, addMeasureBefore);
    }
    shift += nMeasuresToInsert;
  }
  // Measures put between two tied notes break that tie.
  FixTiesAndSlurs(0, -1);
}

void Staff::DeleteTiesAndSlursFromMeasure(int measureIndex) {
  for (int j = 0; j < M(measureIndex).Count(); ++j) DeleteTiesAndSlursFromNote(measureIndex, j, -1);
}

void Staff::DeleteMeasures(const std::vector<int>& selectedMeasureIndexes) {
  const std::vector<IndexRange> groups = GroupingUtils::IterateMeasureGroups(selectedMeasureIndexes);
  const MeasurePtr oldFirst = Measures.front();
  const int count = static_cast<int>(Measures.size());
  auto setNumber = [this](int i, int value) {
    if (M(i).RepeatEndingNumber == value) return;
    M(i).RepeatEndingNumber = value;
    Changed(changes, i);
  };

  for (const IndexRange& group : groups) {
    const int F = group.First;
    const int L = group.Last;
    const int firstNumber = M(F).RepeatEndingNumber;
    // openStart: a start sign in the run with no end sign after it yet. endWithoutStart: an end
    // sign whose start is not in the run. closesEarlier: such an end sign on the run's last
    // measure, so that it can move to the measure before the run.
    bool openStart = false, endWithoutStart = false, closesEarlier = false, anyEnd = false;
    bool afterEndInGroup = false, numberedAfterEnd = true;
    for (int i = F; i <= L; ++i) {
      DeleteTiesAndSlursFromMeasure(i);
      const Measure& measure = M(i);
      if (measure.HasRepeatStart) openStart = true;
      if (measure.HasRepeatEnd) {
        if (!openStart) {
          endWithoutStart = true;
          if (i == L) closesEarlier = true;
        }
        openStart = false;
        anyEnd = true;
        afterEndInGroup = true;
        numberedAfterEnd = true;
      } else if (afterEndInGroup && measure.RepeatEndingNumber == 0) {
        numberedAfterEnd = false;
      }
    }
    const bool endsAmongEndings = M(L).HasRepeatEnd || (afterEndInGroup && numberedAfterEnd);
    const bool startsSection = M(F).HasRepeatStart && !anyEnd;

    // Covers runs that swallow a section up to its endings, end a section in mid-run or open one
    // after their first measure. The sections touched are then removed outright, signs and
    // numbers.
    if ((endsAmongEndings && !closesEarlier) || (endWithoutStart && !closesEarlier) || (openStart && !startsSection)) {
      DeleteRepeatSections(F, L);
    } else if (closesEarlier && (F == 0 || M(F - 1).RepeatEndingNumber != 1)) {
      for (int i = L + 1; i < count && M(i).RepeatEndingNumber == 2; ++i) setNumber(i, 0);
    }
    // The section goes on after the run, so its start sign moves on: with a section from 2 to 6
    // and 2-3 deleted, it begins at 4. The number is cleared because a start sign may not stand on
    // a first ending.
    if (startsSection && L + 1 < count && !M(L + 1).HasRepeatStart) {
      M(L + 1).HasRepeatStart = true;
      M(L + 1).RepeatEndingNumber = 0;
      Changed(changes, L + 1);
      if (L + 2 < count && M(L + 2).RepeatEndingNumber == 2) setNumber(L + 2, 0);
    }
    if (firstNumber == 2 && L + 1 < count && M(L + 1).RepeatEndingNumber != 2) setNumber(L + 1, 2);
    // The mirror case: deleting 5-6 with the end sign on 6 puts it on 4.
    if (closesEarlier && F > 0 && !M(F - 1).HasRepeatEnd) {
      M(F - 1).HasRepeatEnd = true;
      Changed(changes, F - 1);
    }
  }

  // Entries of removed measures go; the others move down by the removed measures before them.
  std::vector<bool> removed(static_cast<size_t>(count), false);
  for (const int i : selectedMeasureIndexes) removed[static_cast<size_t>(i)] = true;
  std::vector<int> removedBefore(static_cast<size_t>(count) + 1, 0);
  for (int i = 0; i < count; ++i) removedBefore[static_cast<size_t>(i) + 1] = removedBefore[static_cast<size_t>(i)] + (removed[static_cast<size_t>(i)] ? 1 : 0);
  // The changes recorded above use the old indexes, so this comes after them and before the
  // deletions are added. When 2 and 3 of six measures go, an entry for 5 moves to 3 and one for 2
  // is dropped.
  staff_editing::RenumberMeasureChanges(changes, [&](int index) -> std::optional<int> {
    if (index < 0 || index >= count) return index;
    if (removed[static_cast<size_t>(index)]) return std::nullopt;
    return index - removedBefore[static_cast<size_t>(index)];
  });
  // From the back, so that the positions of earlier runs stay valid.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    Measures.erase(Measures.begin() + it->First, Measures.begin() + it->Last + 1);
  }

  int selected = 0;
  for (const IndexRange& group : groups) selected += group.Length();
  std::vector<int> indexes;
  for (const IndexRange& group : groups) {
    for (int i = group.First; i <= group.Last; ++i) indexes.push_back(i);
  }
  const int e = Measures.empty() ? 1 : 0;
  for (int i = 0; i < selected - e; ++i) {
    // Indexes are given as if the deletions ran one by one: 2, 3 and 5 are recorded as 2, 2 and 3.
    // If the whole staff goes, e is 1: the first measure counts as changed, and three measures
    // give two deletions at 1.
    changes.AddMeasureChange(indexes[static_cast<size_t>(i)] - i + e, MeasureChangeType::Delete);
  }
  if (Measures.empty()) {
    Measures.insert(Measures.begin(), Measure::GenerateEmptyMeasure(*oldFirst));
    Changed(changes, 0);
  }
}

// With fewer measures than nOverwrittenIndexes, the remaining old ones stay in place. Copies are
// stored, so the same source can go into several runs.
void Staff::InsertWithPartialOverwrite(int insertionIndex, int nOverwrittenIndexes,
                                       const std::vector<MeasurePtr>& measures) {
  const int pasted = static_cast<int>(measures.size());
  int i = 0;
  for (; i < nOverwrittenIndexes && i < pasted; ++i) {
    Measures[static_cast<size_t>(insertionIndex + i)] = Measure::Copy(*measures[static_cast<size_t>(i)]);
    Changed(changes, insertionIndex + i);
  }
  if (i >= pasted) return;
  std::vector<MeasurePtr> inserted;
  for (int k = nOverwrittenIndexes; k < pasted; ++k) inserted.push_back(Measure::Copy(*measures[static_cast<size_t>(k)]));
  const int at = insertionIndex + nOverwrittenIndexes;
  Measures.insert(Measures.begin() + at, inserted.begin(), inserted.end());
  for (int k = 0; k < static_cast<int>(inserted.size()); ++k) changes.AddMeasureChange(at + k, MeasureChangeType::Add);
}

void Staff::PasteMeasures(const std::vector<int>& measureIndexes, const std::vector<MeasurePtr>& measuresToPaste) {
  const int pasted = static_cast<int>(measuresToPaste.size());
  int shift = 0;
  for (const IndexRange& group : GroupingUtils::IterateMeasureGroups(measureIndexes)) {
    for (int i = 0; i < pasted; ++i) changes.AddLegacyMeasureIndex(shift + group.First + i);
    const int n = group.Length();
    std::vector<MeasurePtr> content;
    for (int i = 0; i < pasted; ++i) {
      const MeasurePtr& source = measuresToPaste[static_cast<size_t>(i)];
      if (i >= n) {
        content.push_back(source);
        continue;
      }
      // The measure keeps the repeat signs and ending of the one it replaces.
      MeasurePtr copy = Measure::Copy(*source);
      const Measure& replaced = M(shift + group.First + i);
      copy->HasRepeatStart = replaced.HasRepeatStart;
      copy->HasRepeatEnd = replaced.HasRepeatEnd;
      copy->RepeatEndingNumber = replaced.RepeatEndingNumber;
      content.push_back(copy);
    }
    InsertWithPartialOverwrite(shift + group.First, n, content);
    if (pasted > n) {
      // Read after the overwrite, so this is the last replaced measure with the signs it kept; an
      // end sign on it moves to the last inserted measure.
      const MeasurePtr templateMeasure = Measures[static_cast<size_t>(shift + group.Last)];
      AdjustRepeatsAfterMeasuresInsertion(*templateMeasure, shift + group.Last + 1, pasted - n, true, false);
      shift += pasted - n;
    }
  }
  FixTiesAndSlurs(0, -1);
}

void Staff::PasteMeasuresAfter(const std::vector<int>& measureIndexes, const std::vector<MeasurePtr>& measuresToPaste) {
  const int pasted = static_cast<int>(measuresToPaste.size());
  int shift = 0;
  for (const IndexRange& group : GroupingUtils::IterateMeasureGroups(measureIndexes)) {
    const int p = shift + group.Last;
    for (int i = 1; i <= pasted; ++i) changes.AddLegacyMeasureIndex(p + i);
    InsertWithPartialOverwrite(p + 1, 0, measuresToPaste);
    // p still names the same measure, because the insertion happened behind it.
    const MeasurePtr templateMeasure = Measures[static_cast<size_t>(p)];
    AdjustRepeatsAfterMeasuresInsertion(*templateMeasure, p + 1, pasted, false, false);
    shift += pasted;
  }
  FixTiesAndSlurs(0, -1);
}

}  // namespace melodeck
