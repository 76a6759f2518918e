/*
 * Keeps the selections of all staves of a score and makes changes on one staff carry over to the
 * others that take part. It holds one StaffSelections per staff, in score order, so the score
 * passed to each call must match the staves given at construction. SelectNote, DeselectNote,
 * SelectMeasure and DeselectMeasure first clear the logs of their own kind, then change the staves
 * and return copies of those logs. The area and enumeration helpers work on per-staff index lists
 * instead of the live selections.
 */
#include "sheet/selections/ScoreSelections.h"

#include <memory>

#include "score/Measure.h"
#include "sheet/selections/CheckedIndex.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionAreaWalk.h"

namespace melodeck {

namespace {

// Throws ArgumentOutOfRangeException for an index outside the score's staves.
const Staff& StaffOf(const Score& score, int staffIndexInScore) {
  return *CheckedAt(score.AllStaves, staffIndexInScore, "Staff index");
}

}  // namespace

ScoreSelections::ScoreSelections(const Score& score) : allStavesSelections_(score.AllStaves.size()) {}

StaffSelections& ScoreSelections::StaffAt(int staffIndexInScore) {
  return CheckedAt(allStavesSelections_, staffIndexInScore, "Staff index");
}

const StaffSelections& ScoreSelections::StaffAt(int staffIndexInScore) const {
  return CheckedAt(allStavesSelections_, staffIndexInScore, "Staff index");
}

void ScoreSelections::ClearNoteLogs() {
  for (StaffSelections& staff : allStavesSelections_) staff.NoteSelectionsChanges.clear();
}

void ScoreSelections::ClearMeasureLogs() {
  for (StaffSelections& staff : allStavesSelections_) staff.MeasureSelectionsChanges.clear();
}

std::vector<std::vector<NoteSelectionsChangeInStaff>> ScoreSelections::NoteLogs() const {
  std::vector<std::vector<NoteSelectionsChangeInStaff>> logs;
  for (const StaffSelections& staff : allStavesSelections_) logs.push_back(staff.NoteSelectionsChanges);
  return logs;
}

std::vector<std::vector<MeasureSelectionsChangeInStaff>> ScoreSelections::MeasureLogs() const {
  std::vector<std::vector<MeasureSelectionsChangeInStaff>> logs;
  for (const StaffSelections& staff : allStavesSelections_) logs.push_back(staff.MeasureSelectionsChanges);
  return logs;
}

// Brings one staff in line with the time spans selected anywhere in the score by selecting each of
// its notes that starts inside a span. The spans come from a snapshot, so selecting notes here
// does not alter what is being walked.
void ScoreSelections::FillStaffWithSelectionSpans(const Score& score, int staffIndexInScore,
                                                  const NoteIndexesPerStaff& snapshot,
                                                  const NoteIndex* noteToLeaveOut) {
  StaffSelections& target = StaffAt(staffIndexInScore);
  const Staff& staff = StaffOf(score, staffIndexInScore);
  const int measureCount = static_cast<int>(staff.Measures.size());
  for (const SelectionArea& area : IterateSelectionAreas(score, snapshot)) {
    // Both limits lie Eps early, which makes the span half-open despite rounding. With start 1 and
    // duration 2, quarter notes at 0, 1, 2 and 3 yield those at 1 and 2.
    const float from = area.StartTime - Measure::Eps;
    const float to = area.StartTime + area.Duration - Measure::Eps;
    // Time runs from the start of the area's first measure and is not reset at barlines, so one
    // span can cover several measures.
    float t = 0.0f;
    bool reachedEnd = false;
    for (int m = std::max(area.StartMeasureIndex, 0); m < measureCount && !reachedEnd; ++m) {
      const Measure& measure = *staff[m];
      for (int n = 0; n < measure.Count(); ++n) {
        if (t >= to) {
          reachedEnd = true;
          break;
        }
        const NoteIndex index(m, n, -1);
        // The left-out note is the one the caller selects itself, perhaps as a single chord
        // member; selecting it here would take the whole chord.
        if (t >= from && !(noteToLeaveOut && noteToLeaveOut->IsSameBaseNote(index))) target.SelectNote(staff, index);
        t += measure[n]->Length.Value;
      }
    }
  }
}

std::vector<std::vector<NoteSelectionsChangeInStaff>> ScoreSelections::SelectNote(const Score& score,
                                                                                  const GlobalNoteIndex& noteIndex) {
  ClearNoteLogs();
  const int s = noteIndex.StaffIndexInScore;
  StaffSelections& target = StaffAt(s);
  const Staff& staff = StaffOf(score, s);
  const NoteIndex index = noteIndex.NoteIndexStruct();
  const Measure& measure = *staff[index.MeasureIndex];
  // Start and length of the chosen note within its measure; the other staves are matched against
  // this stretch of time.
  const float t0 = measure.CalculateTimeOfNoteAt(index.NoteIndexInMeasure);
  const float d = measure[index.NoteIndexInMeasure]->Length.Value;

  // The live selections are copied into lists before the target staff changes. If this staff had
  // nothing selected, it now joins the spans of the staves that had.
  FillStaffWithSelectionSpans(score, s, ScoreSelectionsExtensions::ToListOfLists(IterateSelectedNoteIndexes()),
                              &index);
  target.SelectNote(staff, index);

  const int staffCount = static_cast<int>(allStavesSelections_.size());
  for (int u = 0; u < staffCount; ++u) {
    StaffSelections& other = allStavesSelections_[static_cast<size_t>(u)];
    // Staves without a selection stay out, so choosing a note never draws a new staff in beyond
    // its own.
    if (u == s || !other.AreAnyMeasuresSelected()) continue;
    const Staff& otherStaff = StaffOf(score, u);
    const Measure& otherMeasure = *otherStaff[index.MeasureIndex];
    float time = 0.0f;
    for (int n = 0; n < otherMeasure.Count(); ++n) {
      if (time >= t0 + d - Measure::Eps) break;
      const NoteIndex otherIndex(index.MeasureIndex, n, -1);
      // A note counts by its start: for a half note at 1, quarter notes at 1 and 2 are added,
      // while a longer note that began at 0 is not, even if it still sounds. Notes already
      // selected are passed over.
      if (time >= t0 - Measure::Eps && !other.IsNoteSelected(otherIndex)) other.SelectNote(otherStaff, otherIndex);
      time += otherMeasure[n]->Length.Value;
    }
  }
  return NoteLogs();
}

std::vector<std::vector<NoteSelectionsChangeInStaff>> ScoreSelections::DeselectNote(const Score& score,
                                                                                    const GlobalNoteIndex& noteIndex) {
  ClearNoteLogs();
  const int s = noteIndex.StaffIndexInScore;
  StaffSelections& target = StaffAt(s);
  const Staff& staff = StaffOf(score, s);
  const NoteIndex index = noteIndex.NoteIndexStruct();
  // Counted before anything is removed, since the number decides below whether one note or the
  // whole staff goes.
  int stavesWithSelection = 0;
  for (const StaffSelections& each : allStavesSelections_) stavesWithSelection += each.AreAnyMeasuresSelected() ? 1 : 0;

  // An index in the chord other than -1 means a single member. While at least two members are
  // selected, only that one is removed, however many staves take part.
  if (index.IndexInChord != -1) {
    int memberEntries = 0;
    const auto measureIt = target.Selections().find(index.MeasureIndex);
    if (measureIt != target.Selections().end()) {
      const auto noteIt = measureIt->second.find(index.NoteIndexInMeasure);
      if (noteIt != measureIt->second.end()) {
        for (const auto& [indexInChord, entry] : noteIt->second) memberEntries += indexInChord != -1 ? 1 : 0;
      }
    }
    // No single-member entries means the chord may be selected whole, under the key -1, so its
    // size comes from the score. A whole chord of three counts 3 and loses just the one member.
    if (memberEntries == 0) {
      memberEntries = static_cast<int>(staff.At(index.MeasureIndex, index.NoteIndexInMeasure)->ChordNotes.size());
    }
    if (memberEntries >= 2) {
      target.DeselectNote(staff, index);
      return NoteLogs();
    }
    // The note has no members at all, so there is nothing to take out. A count of 1 goes on below,
    // where removing the last member is handled like removing a plain note.
    if (memberEntries == 0) return NoteLogs();
  }

  // With a selection on one staff only the given note goes. Otherwise the staff leaves the
  // selection entirely: with two staves selected, deselecting one note clears all notes of its
  // staff and leaves the other staff as it was.
  if (stavesWithSelection == 1) {
    target.DeselectNote(staff, index);
  } else {
    const int measureCount = static_cast<int>(staff.Measures.size());
    for (int m = 0; m < measureCount; ++m) {
      const int noteCount = staff[m]->Count();
      for (int n = 0; n < noteCount; ++n) target.DeselectNote(staff, NoteIndex(m, n, -1));
    }
  }
  return NoteLogs();
}

std::vector<std::vector<MeasureSelectionsChangeInStaff>> ScoreSelections::SelectMeasure(const Score& score,
                                                                                        int initialStaffIndex,
                                                                                        int initialMeasureIndex) {
  ClearMeasureLogs();
  const Staff& staff = StaffOf(score, initialStaffIndex);
  StaffSelections& target = StaffAt(initialStaffIndex);
  // The staff first takes over the spans selected elsewhere, with no note left out, so that it
  // covers the same time as the other staves before the new measure is added.
  FillStaffWithSelectionSpans(score, initialStaffIndex,
                              ScoreSelectionsExtensions::ToListOfLists(IterateSelectedNoteIndexes()), nullptr);
  target.SelectMeasure(staff, initialMeasureIndex);
  const int staffCount = static_cast<int>(allStavesSelections_.size());
  for (int u = 0; u < staffCount; ++u) {
    StaffSelections& other = allStavesSelections_[static_cast<size_t>(u)];
    // Only staves that already take part get the measure as well.
    if (u != initialStaffIndex && other.AreAnyMeasuresSelected()) other.SelectMeasure(StaffOf(score, u), initialMeasureIndex);
  }
  return MeasureLogs();
}

std::vector<std::vector<MeasureSelectionsChangeInStaff>> ScoreSelections::DeselectMeasure(const Score& score,
                                                                                          int staffIndexInScore,
                                                                                          int measureIndex) {
  ClearMeasureLogs();
  StaffSelections& target = StaffAt(staffIndexInScore);
  // Removes all measures of this staff, not just the given one, which only decides whether
  // anything happens. If it is not selected, the returned logs are empty. The measure count is
  // read from staff 0, so the staves are expected to have equally many measures.
  if (target.IsMeasureSelected(measureIndex)) {
    const int measureCount = static_cast<int>(StaffOf(score, 0).Measures.size());
    for (int m = 0; m < measureCount; ++m) target.DeselectMeasure(m);
  }
  return MeasureLogs();
}

// Unlike DeselectMeasure, takes a single measure out on all staves and leaves the rest of each
// selection alone. It neither clears nor returns the logs.
void ScoreSelections::DeselectMeasureColumn(int measureIndex) {
  for (StaffSelections& staff : allStavesSelections_) staff.DeselectMeasure(measureIndex);
}

void ScoreSelections::SelectAllScore(const Score& score) {
  const int staffCount = static_cast<int>(score.AllStaves.size());
  // StaffAt throws if the score has gained staves since construction.
  for (int s = 0; s < staffCount; ++s) StaffAt(s).SelectAll(StaffOf(score, s));
}

// Selects the whole given staff, then extends every staff that has a selection to its full length,
// so the staves taking part stay equally long.
void ScoreSelections::SelectAllInStaff(const Score& score, int staffIndexInScore) {
  StaffAt(staffIndexInScore).SelectAll(StaffOf(score, staffIndexInScore));
  const int staffCount = static_cast<int>(allStavesSelections_.size());
  for (int s = 0; s < staffCount; ++s) {
    StaffSelections& staff = allStavesSelections_[static_cast<size_t>(s)];
    if (staff.AreAnyMeasuresSelected()) staff.SelectAll(StaffOf(score, s));
  }
}

void ScoreSelections::DeselectAll() {
  for (StaffSelections& staff : allStavesSelections_) staff.DeselectAll();
}

// Gives the count of the first staff that has one, not a sum over staves: counts of 0, 3 and 3
// give 3.
int ScoreSelections::NumOfSelectedMeasures() const {
  for (const StaffSelections& staff : allStavesSelections_) {
    if (staff.NumOfSelectedMeasures() != 0) return staff.NumOfSelectedMeasures();
  }
  return 0;
}

bool ScoreSelections::AreAnyMeasuresSelected() const {
  for (const StaffSelections& staff : allStavesSelections_) {
    if (staff.AreAnyMeasuresSelected()) return true;
  }
  return false;
}

// One flag per staff in score order, so a position in the result is the staff's index.
std::vector<bool> ScoreSelections::CalculateHasSelectionsForAllStaves() const {
  std::vector<bool> flags;
  for (const StaffSelections& staff : allStavesSelections_) flags.push_back(staff.AreAnyMeasuresSelected());
  return flags;
}

bool ScoreSelections::IsNoteSelected(const GlobalNoteIndex& noteIndex) const {
  return StaffAt(noteIndex.StaffIndexInScore).IsNoteSelected(noteIndex.NoteIndexStruct());
}

bool ScoreSelections::IsNoteDirectlySelected(const GlobalNoteIndex& noteIndex) const {
  return StaffAt(noteIndex.StaffIndexInScore).IsNoteDirectlySelected(noteIndex.NoteIndexStruct());
}

// True as soon as one staff has the measure selected; the others need not.
bool ScoreSelections::IsMeasureSelected(int measureIndex) const {
  for (const StaffSelections& staff : allStavesSelections_) {
    if (staff.IsMeasureSelected(measureIndex)) return true;
  }
  return false;
}

Functional::Seq<int> ScoreSelections::IterateSelectedMeasureIndexes() const {
  if (allStavesSelections_.empty()) return {};
  const StaffSelections* most = &allStavesSelections_.front();
  for (const StaffSelections& staff : allStavesSelections_) {
    // The strict comparison keeps the earliest staff on a tie. When no staff has a selection, the
    // first staff's walk is returned.
    if (staff.NumOfSelectedMeasures() > most->NumOfSelectedMeasures()) most = &staff;
  }
  return most->IterateSelectedMeasureIndexes();
}

// Staves without a selection keep their place in the result, so its positions can be used as staff
// indexes by the functions that take per-staff lists.
std::vector<Functional::Seq<NoteIndex>> ScoreSelections::IterateSelectedNoteIndexes() const {
  std::vector<Functional::Seq<NoteIndex>> walks;
  for (const StaffSelections& staff : allStavesSelections_) walks.push_back(staff.IterateSelectedNoteIndexes());
  return walks;
}

std::vector<Functional::Seq<NoteIndex>> ScoreSelections::IterateSelectedNoteIndexesIgnoringIncompletelySelectedChords()
    const {
  std::vector<Functional::Seq<NoteIndex>> walks;
  for (const StaffSelections& staff : allStavesSelections_) {
    walks.push_back(staff.IterateSelectedNoteIndexesIgnoringIncompletelySelectedChords());
  }
  return walks;
}

std::vector<Functional::Seq<NoteIndex>> ScoreSelections::IterateSelectedNoteIndexesIncludingNotesInChords() const {
  std::vector<Functional::Seq<NoteIndex>> walks;
  for (const StaffSelections& staff : allStavesSelections_) {
    walks.push_back(staff.IterateSelectedNoteIndexesIncludingNotesInChords());
  }
  return walks;
}

Functional::Seq<SelectionArea> ScoreSelections::IterateSelectionAreas(const Score& score,
                                                                      NoteIndexesPerStaff noteIndexesPerStaff) {
  // The lists arrive by value and move into the walk, so later changes to the caller's lists do
  // not reach it.
  return Functional::Seq<SelectionArea>(std::make_shared<SelectionAreaWalk>(score, std::move(noteIndexesPerStaff)));
}

std::vector<StaffWithSelection> ScoreSelections::EnumerateStavesWithSelections(
    const Score& score, const NoteIndexesPerStaff& noteIndexesPerStaff) {
  std::vector<StaffWithSelection> staves;
  const int staffCount = static_cast<int>(score.AllStaves.size());
  for (int s = 0; s < staffCount; ++s) {
    // There must be a list for each staff of the score, even an empty one; a shorter argument
    // throws. Empty staves are skipped but s stays the score index: with staff 1 empty out of
    // three, the result holds staves 0 and 2.
    const std::vector<NoteIndex>& list = CheckedAt(noteIndexesPerStaff, s, "Per-staff list of staff");
    if (!list.empty()) staves.push_back({score.AllStaves[static_cast<size_t>(s)], s, list});
  }
  return staves;
}

}  // namespace melodeck
