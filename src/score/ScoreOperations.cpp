/*
 * Carries out score-wide edits by handing them to the staves in AllStaves. Note edits take one
 * index list per staff, matched by position, and the loops stop at the shorter of the two, so a
 * staff without a list stays as it is. Edits to measures, repeats, tempo, key and time signature
 * go to all staves alike, because the staves have to keep the same measures side by side. When an
 * edit of one staff makes it longer, the others get the same number of empty measures. Repeat
 * signs can also be settled on the first staff and copied from there to the rest.
 */
#include <optional>
#include <vector>

#include "score/GroupingUtils.h"
#include "score/Score.h"

namespace melodeck {

namespace {
// Gives a changeable Staff even from a const list, since constness of the vector does not reach
// through the pointer. The index is not checked, so callers keep it below staves.size().
Staff& StaffAt(const std::vector<StaffPtr>& staves, size_t i) { return *staves[i]; }
}  // namespace

// Returns true as soon as one staff reports a change. With three staves and two lists, the third
// staff is not touched.
bool Score::DeleteNotes(const std::vector<std::vector<NoteIndex>>& noteIndexes) {
  bool changed = false;
  for (size_t i = 0; i < AllStaves.size() && i < noteIndexes.size(); ++i) {
    // The |= always runs the call on its right; a short-circuiting || would leave the later staves
    // unedited once one had changed.
    if (!noteIndexes[i].empty()) changed |= StaffAt(AllStaves, i).DeleteNotes(noteIndexes[i]);
  }
  return changed;
}

void Score::FixTiesAndSlurs(int measureStartIndex, int measureEndIndex) {
  for (const StaffPtr& staff : AllStaves) staff->FixTiesAndSlurs(measureStartIndex, measureEndIndex);
}

// Result i belongs to staff i. The result has as many entries as the shorter of AllStaves and the
// input, so it can be shorter than AllStaves.
std::vector<std::vector<NoteIndex>> Score::CalculateNoteIndexesIncludingTiedNoteIndexes(
    const std::vector<std::vector<NoteIndex>>& noteIndexesWithoutTies) const {
  std::vector<std::vector<NoteIndex>> result;
  for (size_t i = 0; i < AllStaves.size() && i < noteIndexesWithoutTies.size(); ++i) {
    result.push_back(AllStaves[i]->CalculateNoteIndexesIncludingTiedNoteIndexes(noteIndexesWithoutTies[i]));
  }
  return result;
}

void Score::Transpose(const std::vector<std::vector<NoteIndex>>& noteIndexes, int transposeAmount, bool useSemitones) {
  for (size_t i = 0; i < AllStaves.size() && i < noteIndexes.size(); ++i) {
    if (!noteIndexes[i].empty()) StaffAt(AllStaves, i).Transpose(noteIndexes[i], transposeAmount, useSemitones);
  }
}

// Unlike DeleteNotes and Transpose, this also calls staves whose list is empty. The callback is
// passed on to each staff as it is.
bool Score::ChangePitchToStep(const std::vector<std::vector<NoteIndex>>& noteIndexes, int step, bool isAboveMiddleNote,
                              const Staff::NoteIndexCallback& onReplaceNote) {
  bool changed = false;
  for (size_t i = 0; i < AllStaves.size() && i < noteIndexes.size(); ++i) {
    changed |= StaffAt(AllStaves, i).ChangePitchToStep(noteIndexes[i], step, isAboveMiddleNote, onReplaceNote);
  }
  return changed;
}

namespace {
// Gives every staff but one n empty measures after its last one.
void AppendToOtherStaves(const std::vector<StaffPtr>& staves, size_t except, int n) {
  // The count comes straight from the edited staff, and zero means that it did not grow.
  if (n <= 0) return;
  for (size_t s = 0; s < staves.size(); ++s) {
    if (s == except) continue;
    Staff& staff = *staves[s];
    // The insertion point is the last measure: for a staff of 8 measures the list is {7} and the
    // new ones become 8, 9 and so on.
    staff.AddMeasures({static_cast<int>(staff.Measures.size()) - 1}, n, false, false);
  }
}
}  // namespace

void Score::ReplaceNoteWithNotesAtPitchStep(int staffIndex, const NoteIndex& noteIndex,
                                            const std::vector<NotePtr>& notesToAdd, int newPitchStep,
                                            bool isAboveMiddleNote) {
  const size_t s = static_cast<size_t>(staffIndex);
  // The edited staff returns how many measures it had to add. If it returns 2, all other staves
  // get 2 empty ones, which keeps the measure counts equal.
  const int added = StaffAt(AllStaves, s).ReplaceNoteWithNotesAtPitchStep(noteIndex, notesToAdd, newPitchStep,
                                                                          isAboveMiddleNote);
  AppendToOtherStaves(AllStaves, s, added);
}

// Works like ReplaceNoteWithNotesAtPitchStep, but starts from a time in a measure instead of an
// existing note. PasteNotes calls it once for each staff it fills.
void Score::ReplaceAtTimeWithOverflow(int staffIndex, int measureIndex, float timeInMeasure,
                                      const std::vector<NotePtr>& notesToAdd, const std::vector<float>& noteIntervals) {
  const size_t s = static_cast<size_t>(staffIndex);
  const int added = StaffAt(AllStaves, s).ReplaceAtTimeWithOverflow(measureIndex, timeInMeasure, notesToAdd, noteIntervals);
  AppendToOtherStaves(AllStaves, s, added);
}

void Score::ConvertToTuplets(const std::vector<std::vector<NoteIndex>>& noteIndexes, TupletType tupletType,
                             std::vector<std::optional<std::vector<NoteIndex>>>& tupletFailedNoteIndexes) {
  // Starts with one empty slot per staff, so that slot i always speaks of staff i and skipped
  // staves keep nullopt.
  tupletFailedNoteIndexes.assign(AllStaves.size(), std::nullopt);
  for (size_t i = 0; i < AllStaves.size() && i < noteIndexes.size(); ++i) {
    if (noteIndexes[i].empty()) continue;
    StaffAt(AllStaves, i).ConvertToTuplets(noteIndexes[i], tupletType, tupletFailedNoteIndexes[i]);
  }
}

// Works in two passes, because the direction must be the same for the whole selection and be known
// before any note is edited. One undotted note on staff 1 makes the flag false for staff 0 too,
// even if all its selected notes are dotted. An empty selection changes nothing and returns false.
bool Score::ToggleDottedNotes(const std::vector<std::vector<NoteIndex>>& noteIndexes, bool& hadError) {
  hadError = false;
  bool areAllNotesDotted = true;
  // The flag in the loop condition ends the outer loop as well, since break leaves only the inner
  // one.
  for (size_t i = 0; i < AllStaves.size() && i < noteIndexes.size() && areAllNotesDotted; ++i) {
    for (const NoteIndex& index : noteIndexes[i]) {
      // At ignores the index in the chord, so a chord is judged by the length of its main note.
      if (!AllStaves[i]->At(index.MeasureIndex, index.NoteIndexInMeasure)->Length.IsDotted) {
        areAllNotesDotted = false;
        break;
      }
    }
  }
  bool result = false;
  for (size_t i = 0; i < AllStaves.size() && i < noteIndexes.size(); ++i) {
    if (noteIndexes[i].empty()) continue;
    result |= StaffAt(AllStaves, i).ToggleDottedNotes(noteIndexes[i], areAllNotesDotted, hadError);
    // Stops at the first failing staff. Staves before it keep their changes, which result still
    // reports, and those after it are not reached.
    if (hadError) break;
  }
  return result;
}

void Score::AddRepeatSection(const std::vector<int>& measureIndexes, int& nSections, int& nFailedSections) {
  // Both counters are cleared once and then handed to each staff in turn, so the caller reads what
  // the last staff left in them.
  nSections = nFailedSections = 0;
  for (const StaffPtr& staff : AllStaves) staff->AddRepeatSection(measureIndexes, nSections, nFailedSections);
}

void Score::DeleteRepeatSections(const std::vector<int>& measuresIndexes) {
  // The indexes are grouped into ranges first, and each range is removed from all staves before
  // the next is taken.
  for (const IndexRange& run : GroupingUtils::IterateMeasureGroups(measuresIndexes)) {
    for (const StaffPtr& staff : AllStaves) staff->DeleteRepeatSections(run.First, run.Last);
  }
}

std::vector<AddRepeatEndingState> Score::AddRepeatEnding(const std::vector<int>& measureIndexes) {
  std::vector<AddRepeatEndingState> states;
  // Each staff is edited, but its answer overwrites the one before, so the caller gets the states
  // of the last staff, or an empty list if there are no staves.
  for (const StaffPtr& staff : AllStaves) states = staff->AddRepeatEnding(measureIndexes);
  return states;
}

void Score::DeleteRepeatEnding(const std::vector<int>& measuresIndexes) {
  for (const IndexRange& run : GroupingUtils::IterateMeasureGroups(measuresIndexes)) {
    for (const StaffPtr& staff : AllStaves) staff->DeleteRepeatEnding(run.First, run.Last);
  }
}

// The first staff of the first part is the model: its repeats are put in order and then copied to
// the others. The copy is left out when that staff is the only one.
void Score::FixRepeatSections() {
  if (Parts.empty() || Parts.front()->Staves.empty()) return;
  Staff& first = *Parts.front()->Staves.front();
  first.FixRepeatSections();
  if (Parts.size() > 1 || Parts.front()->Staves.size() > 1) CopyRepeatSectionsAndEndings(first, *this);
}

// Compares before it writes, so only measures that really differ enter the change log. Staves of
// unequal length are matched up to the shorter one: a source of 10 measures and a staff of 8 use
// measures 0 to 7.
void Score::CopyRepeatSectionsAndEndings(const Staff& staffToCopy, Score& score) {
  for (const StaffPtr& staff : score.AllStaves) {
    // The model staff is usually in the score itself and is recognised by address, not by content.
    if (staff.get() == &staffToCopy) continue;
    for (size_t i = 0; i < staff->Measures.size() && i < staffToCopy.Measures.size(); ++i) {
      Measure& measure = *staff->Measures[i];
      const Measure& source = *staffToCopy.Measures[i];
      const int index = static_cast<int>(i);
      if (measure.HasRepeatStart != source.HasRepeatStart) {
        measure.HasRepeatStart = source.HasRepeatStart;
        staff->Changes().AddMeasureChange(index, MeasureChangeType::Change);
      }
      if (measure.HasRepeatEnd != source.HasRepeatEnd) {
        measure.HasRepeatEnd = source.HasRepeatEnd;
        staff->Changes().AddMeasureChange(index, MeasureChangeType::Change);
      }
      if (measure.RepeatEndingNumber != source.RepeatEndingNumber) {
        measure.RepeatEndingNumber = source.RepeatEndingNumber;
        staff->Changes().AddMeasureChange(index, MeasureChangeType::Change);
      }
    }
  }
}

void Score::CalculateSupportValuesForRepeatSign(int measureIndex, RepeatSignType repeatSignType,
                                                int& previousRepeatSignMeasureIndex, int& nextRepeatSignMeasureIndex,
                                                int& repeatSectionNumberMeasureIndex) const {
  // Only the first staff is asked, which relies on the repeat signs being alike in all staves.
  // There must be a part with a staff.
  Parts.front()->Staves.front()->CalculateSupportValuesForRepeatSign(
      measureIndex, repeatSignType, previousRepeatSignMeasureIndex, nextRepeatSignMeasureIndex,
      repeatSectionNumberMeasureIndex);
}

void Score::MoveRepeatSign(int repeatSignMeasureIndex, int finalDestinationMeasureIndex, RepeatSignType repeatSignType,
                           int previousRepeatSignMeasureIndex, int nextRepeatSignMeasureIndex,
                           int repeatSectionNumberMeasureIndex) {
  for (const StaffPtr& staff : AllStaves) {
    staff->MoveRepeatSign(repeatSignMeasureIndex, finalDestinationMeasureIndex, repeatSignType,
                          previousRepeatSignMeasureIndex, nextRepeatSignMeasureIndex, repeatSectionNumberMeasureIndex);
  }
}

void Score::AddMeasures(const std::vector<int>& measureIndexes, int nMeasuresToInsert, bool addMeasureBefore) {
  for (const StaffPtr& staff : AllStaves) staff->AddMeasures(measureIndexes, nMeasuresToInsert, addMeasureBefore, true);
}

void Score::DeleteMeasures(const std::vector<int>& measureIndexes) {
  for (const StaffPtr& staff : AllStaves) staff->DeleteMeasures(measureIndexes);
}

void Score::ChangeBpm(const std::vector<int>& measureIndexes, float bpm, std::vector<bool>& groupHasSuccessfullyChanged) {
  for (const StaffPtr& staff : AllStaves) staff->ChangeBpm(measureIndexes, bpm, groupHasSuccessfullyChanged);
}

void Score::ChangeKeySignature(const std::vector<int>& measureIndexes, const KeySignature& keySignature,
                               bool doTransposeNotes, std::vector<bool>& groupHasSuccessfullyChanged) {
  for (const StaffPtr& staff : AllStaves) {
    staff->ChangeKeySignature(measureIndexes, keySignature, doTransposeNotes, groupHasSuccessfullyChanged);
  }
}

void Score::ChangeTimeSignature(const std::vector<IndexRange>& measureRanges, int nBeats, int beat) {
  for (const StaffPtr& staff : AllStaves) staff->ChangeTimeSignature(measureRanges, nBeats, beat);
}

// Clefs differ between staves, so both the indexes and the results are kept per staff here, while
// ChangeBpm and ChangeKeySignature share one list. A staff with nothing selected keeps an empty
// result.
void Score::ChangeClef(const std::vector<std::vector<int>>& measureIndexes, const Clef& clef,
                       std::vector<std::vector<bool>>& groupHasSuccessfullyChanged) {
  groupHasSuccessfullyChanged.assign(AllStaves.size(), {});
  for (size_t i = 0; i < AllStaves.size() && i < measureIndexes.size(); ++i) {
    if (!measureIndexes[i].empty()) StaffAt(AllStaves, i).ChangeClef(measureIndexes[i], clef, groupHasSuccessfullyChanged[i]);
  }
}

}  // namespace melodeck
