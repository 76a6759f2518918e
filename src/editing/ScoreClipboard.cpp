/*
 * Holds copied measures and notes, one staff clipboard per staff, and works out the times that
 * keep the staves aligned. Copy clears the old contents, takes the measures of the flagged staves
 * and then lets CopyNotes walk the selection area by area, handing each staff's run of notes to
 * its StaffClipboard with an offset and an overhang. The two static time functions supply the gaps
 * between areas. SetSize, AddStaff, RemoveStaff and SwapStaves keep the list parallel to the
 * score's staves, which Copy relies on.
 */
#include "editing/ScoreClipboard.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "sheet/selections/ScoreSelections.h"

namespace melodeck {

namespace {

// `field` is a pointer to a member of StaffClipboard. The lists returned are copies, but the
// measures and notes they point to are the clipboard's own.
template <typename T, typename Field>
std::vector<std::vector<T>> Acquire(const std::vector<StaffClipboard>& clipboards, Field field) {
  std::vector<std::vector<T>> lists;
  lists.reserve(clipboards.size());
  for (const StaffClipboard& clipboard : clipboards) lists.push_back(clipboard.*field);
  return lists;
}

const Measure& MeasureOf(const std::vector<MeasurePtr>& measures, int measureIndex) {
  if (measureIndex < 0 || static_cast<size_t>(measureIndex) >= measures.size()) {
    throw std::out_of_range("No measure " + std::to_string(measureIndex) + " of " + std::to_string(measures.size()));
  }
  return *measures[static_cast<size_t>(measureIndex)];
}

float LengthOfNotes(const Measure& measure, int from, int to) {
  float sum = 0.0f;
  for (int n = std::max(from, 0); n < to && n < measure.Count(); ++n) sum += measure[n]->Length.Value;
  return sum;
}

}  // namespace

void ScoreClipboard::Copy(const Score& score, const std::vector<int>& selectedMeasureIndexes,
                          const std::vector<bool>& shouldCopyFromStaff, const NoteIndexesPerStaff& selectedNoteIndexes) {
  // An empty flag list counts as no flag, and the old contents stay.
  if (std::none_of(shouldCopyFromStaff.begin(), shouldCopyFromStaff.end(), [](bool flag) { return flag; })) return;
  const size_t staffCount = score.AllStaves.size();
  // Unflagged staves are cleared too, so no older copy mixes with the new one. At throws if the
  // clipboard has fewer entries than the score has staves, so SetSize or AddStaff must have run
  // before.
  for (size_t s = 0; s < staffCount; ++s) At(s).Clear();
  for (size_t s = 0; s < staffCount && s < shouldCopyFromStaff.size(); ++s) {
    if (shouldCopyFromStaff[s]) At(s).CopyMeasures(*score.AllStaves[s], selectedMeasureIndexes);
  }
  CopyNotes(score, selectedNoteIndexes);
}

void ScoreClipboard::CopyNotes(const Score& score, const NoteIndexesPerStaff& selectedNoteIndexes) {
  const std::vector<StaffWithSelection> staves = ScoreSelections::EnumerateStavesWithSelections(score, selectedNoteIndexes);
  std::vector<float> overhang(score.AllStaves.size(), 0.0f);
  float previousStartTime = 0.0f;
  int previousStartMeasure = 0;
  for (const SelectionArea& area : ScoreSelections::IterateSelectionAreas(score, selectedNoteIndexes)) {
    for (const StaffWithSelection& entry : staves) {
      const size_t s = static_cast<size_t>(entry.StaffIndex);
      const int n = area.RunSizeOf(entry.StaffIndex);
      // A staff without notes in this area keeps the overhang of the last area it took part in.
      if (n == 0) continue;
      const std::vector<NoteIndex>& list = selectedNoteIndexes[s];
      const std::vector<MeasurePtr>& measures = entry.Staff->Measures;
      const int start = area.GroupStartIndexesForEachStaff.at(s);
      float offset = area.GroupStartTimeForEachStaff.at(s) - area.StartTime;
      if (area.GroupIndex > 0) {
        // The staff's first selected note has no predecessor to measure from, so its gap is
        // counted from the start of the previous area.
        if (start == 0) {
          offset += CalculateTimeSinceTimeInMeasure(previousStartTime, previousStartMeasure, list.at(0), measures);
        } else {
          // The gap runs from the end of the staff's previous selected note, corrected by that
          // group's overhang. If the group lasted 2.5 in an area of 2, the overhang is 0.5; with
          // one unselected quarter between and no shift in this area, the offset is 0 + 1 + 0.5 =
          // 1.5.
          offset += CalculateTimeBetweenNoteIndexes(list.at(static_cast<size_t>(start - 1)),
                                                    list.at(static_cast<size_t>(start)), measures, false) +
                    overhang[s];
        }
      }
      const float groupOverhang = area.GroupDurationForEachStaff.at(s) - area.Duration;
      At(s).CopyGroupNotes(*entry.Staff, list, start, start + n, offset, groupOverhang);
      overhang[s] = groupOverhang;
    }
    // Set after the inner loop, so that all staves of an area measure from the same previous
    // start.
    previousStartTime = area.StartTime;
    previousStartMeasure = area.StartMeasureIndex;
  }
}

bool ScoreClipboard::HasContents() const {
  return std::any_of(staffClipboards_.begin(), staffClipboards_.end(),
                     [](const StaffClipboard& clipboard) { return clipboard.HasContents(); });
}

std::vector<std::vector<MeasurePtr>> ScoreClipboard::AcquireStavesMeasures() const {
  return Acquire<MeasurePtr>(staffClipboards_, &StaffClipboard::Measures);
}
std::vector<std::vector<NotePtr>> ScoreClipboard::AcquireStavesNotes() const {
  return Acquire<NotePtr>(staffClipboards_, &StaffClipboard::Notes);
}
std::vector<std::vector<float>> ScoreClipboard::AcquireStavesNoteGroupTimes() const {
  return Acquire<float>(staffClipboards_, &StaffClipboard::NoteGroupTimes);
}
std::vector<std::vector<int>> ScoreClipboard::AcquireStavesMeasureGroupSizes() const {
  return Acquire<int>(staffClipboards_, &StaffClipboard::MeasureGroupSizes);
}
std::vector<std::vector<int>> ScoreClipboard::AcquireStavesNoteGroupSizes() const {
  return Acquire<int>(staffClipboards_, &StaffClipboard::NoteGroupSizes);
}

std::vector<std::vector<float>> ScoreClipboard::CalculateNoteTimes() const {
  std::vector<std::vector<float>> times;
  times.reserve(staffClipboards_.size());
  for (const StaffClipboard& clipboard : staffClipboards_) times.push_back(clipboard.CalculateNoteTimes());
  return times;
}

void ScoreClipboard::SetSize(int nElements) {
  staffClipboards_.resize(static_cast<size_t>(std::max(nElements, 0)));
}

void ScoreClipboard::AddStaff(int index) {
  // An index equal to the size is allowed and appends.
  if (index < 0 || static_cast<size_t>(index) > staffClipboards_.size()) throw std::out_of_range("Clipboard staff index");
  staffClipboards_.insert(staffClipboards_.begin() + index, StaffClipboard());
}

// At is called for its range check; a negative index becomes a huge size_t there and throws as
// well.
void ScoreClipboard::RemoveStaff(int index) {
  (void)At(static_cast<size_t>(index));
  staffClipboards_.erase(staffClipboards_.begin() + index);
}

void ScoreClipboard::SwapStaves(int index1, int index2) {
  std::swap(At(static_cast<size_t>(index1)), At(static_cast<size_t>(index2)));
}

// Empties each entry but keeps their number, so the list still matches the staves.
void ScoreClipboard::Clear() {
  for (StaffClipboard& clipboard : staffClipboards_) clipboard.Clear();
}

StaffClipboard& ScoreClipboard::At(size_t staffIndex) {
  if (staffIndex >= staffClipboards_.size()) {
    throw std::out_of_range("No clipboard for staff " + std::to_string(staffIndex) + " of " +
                            std::to_string(staffClipboards_.size()));
  }
  return staffClipboards_[staffIndex];
}

// `first` must not lie after `last`. In 4/4 filled with quarters, from note 2 of measure 0 to note
// 1 of measure 2 is 1 + 4 + 1 = 6, or 7 with the first note included.
float ScoreClipboard::CalculateTimeBetweenNoteIndexes(const NoteIndex& first, const NoteIndex& last,
                                                      const std::vector<MeasurePtr>& measures, bool includeFirstNote) {
  const Measure& firstMeasure = MeasureOf(measures, first.MeasureIndex);
  float sum = includeFirstNote ? firstMeasure[first.NoteIndexInMeasure]->Length.Value : 0.0f;
  if (first.MeasureIndex == last.MeasureIndex) {
    return sum + LengthOfNotes(firstMeasure, first.NoteIndexInMeasure + 1, last.NoteIndexInMeasure);
  }
  sum += LengthOfNotes(firstMeasure, first.NoteIndexInMeasure + 1, firstMeasure.Count());
  for (int m = first.MeasureIndex + 1; m < last.MeasureIndex; ++m) sum += MeasureOf(measures, m).TimeSignature.Length();
  return sum + LengthOfNotes(MeasureOf(measures, last.MeasureIndex), 0, last.NoteIndexInMeasure);
}

float ScoreClipboard::CalculateTimeSinceTimeInMeasure(float timeInMeasure, int measureIndex, const NoteIndex& end,
                                                      const std::vector<MeasurePtr>& measures) {
  const Measure& measure = MeasureOf(measures, measureIndex);
  float runningEnd = 0.0f;
  int k = 0;
  for (; k < measure.Count(); ++k) {
    runningEnd += measure[k]->Length.Value;
    // A point on a boundary belongs to the note that ends there. With quarters and time 1, note 0
    // is taken with nothing left of it, so the way to note 1 is 0; taking note 1 would add its
    // whole length. The tolerance absorbs rounding in the summed lengths.
    if (runningEnd > timeInMeasure - 0.0001f) break;
  }
  // A time past the last note falls back to that note. In a measure without notes k becomes -1,
  // and the count that follows starts at note 0.
  k = std::min(k, measure.Count() - 1);
  return (runningEnd - timeInMeasure) +
         CalculateTimeBetweenNoteIndexes(NoteIndex(measureIndex, k, -1), end, measures, false);
}

}  // namespace melodeck
