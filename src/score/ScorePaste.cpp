/*
 * Pastes copied notes or measures into the staves the user chose. PasteIntoChosenStaves decides
 * which copied entry goes to which staff, and the callers supply the action that does the paste.
 * Pasted notes keep the staves equally long by themselves, through ReplaceAtTimeWithOverflow.
 * Pasted measures may reach only some of the staves, so AlignStavesAfterMeasurePaste must follow
 * and bring the others into line, using the change log of the first chosen staff.
 */
#include <vector>

#include "score/Score.h"

namespace melodeck {

// Staves beyond the end of shouldPasteInStaff count as not chosen. The number of chosen staves and
// of non-empty entries selects one of three ways to pair them, and without at least one of each
// nothing is pasted.
template <typename StaffPaste>
void Score::PasteIntoChosenStaves(const std::vector<bool>& shouldPasteInStaff, size_t entryCount,
                                  const std::function<bool(size_t)>& entryIsEmpty, bool everyStaffForOneEntry,
                                  const StaffPaste& paste) {
  const size_t staves = AllStaves.size();
  size_t selected = 0;
  size_t firstSelected = staves;
  for (size_t s = 0; s < staves && s < shouldPasteInStaff.size(); ++s) {
    if (!shouldPasteInStaff[s]) continue;
    if (selected++ == 0) firstSelected = s;
  }
  std::vector<size_t> nonEmpty;
  for (size_t e = 0; e < entryCount; ++e) {
    if (!entryIsEmpty(e)) nonEmpty.push_back(e);
  }
  if (nonEmpty.empty() || selected == 0) return;

  if (selected == 1) {
    // From the selected staff downwards, passing over staves of hidden parts.
    size_t entry = nonEmpty.front();
    // Starts with the first non-empty entry. With staff 1 chosen and entries A, empty, C, A goes
    // to staff 1, staff 2 is left alone and C goes to staff 3: an empty entry still uses up a
    // visible staff, so the spacing of the copied staves is kept. A hidden staff uses up no entry.
    for (size_t s = firstSelected; s < staves && entry < entryCount; ++s) {
      if (!IsStaffVisible(static_cast<int>(s))) continue;
      if (!entryIsEmpty(entry)) paste(s, entry);
      ++entry;
    }
  } else if (nonEmpty.size() >= 2) {
    // Here the gaps are dropped and pairs are made in order: with staves 0 and 3 chosen and
    // entries A, empty, C, A goes to 0 and C to 3. Staves or entries left over are ignored.
    size_t next = 0;
    for (size_t s = 0; s < staves && s < shouldPasteInStaff.size() && next < nonEmpty.size(); ++s) {
      if (shouldPasteInStaff[s]) paste(s, nonEmpty[next++]);
    }
  } else {
    // A single entry is repeated on all chosen staves. For measures the flag widens this to the
    // unchosen staves too.
    for (size_t s = 0; s < staves; ++s) {
      const bool chosen = s < shouldPasteInStaff.size() && shouldPasteInStaff[s];
      if (chosen || everyStaffForOneEntry) paste(s, nonEmpty.front());
    }
  }
}

void Score::PasteNotes(int startMeasureIndex, float startMeasureTime, const std::vector<bool>& shouldPasteInStaff,
                       const std::vector<std::vector<NotePtr>>& notesToAdd,
                       const std::vector<std::vector<float>>& noteIntervals) {
  PasteIntoChosenStaves(
      shouldPasteInStaff, notesToAdd.size(), [&](size_t e) { return notesToAdd[e].empty(); }, false,
      [&](size_t staff, size_t entry) {
        // An entry without intervals is pasted with an empty interval list.
        const std::vector<float> intervals = entry < noteIntervals.size() ? noteIntervals[entry] : std::vector<float>{};
        ReplaceAtTimeWithOverflow(static_cast<int>(staff), startMeasureIndex, startMeasureTime, notesToAdd[entry],
                                  intervals);
      });
}

void Score::PasteMeasures(const std::vector<int>& selectedMeasureIndexes, const std::vector<bool>& shouldPasteInStaff,
                          const std::vector<std::vector<MeasurePtr>>& measuresToPaste) {
  PasteIntoChosenStaves(
      shouldPasteInStaff, measuresToPaste.size(), [&](size_t e) { return measuresToPaste[e].empty(); }, true,
      [&](size_t staff, size_t entry) { AllStaves[staff]->PasteMeasures(selectedMeasureIndexes, measuresToPaste[entry]); });
  // Has to come after all pastes, as it reads what they logged.
  AlignStavesAfterMeasurePaste(shouldPasteInStaff);
}

void Score::PasteMeasuresAfter(const std::vector<int>& selectedMeasureIndexes,
                               const std::vector<bool>& shouldPasteInStaff,
                               const std::vector<std::vector<MeasurePtr>>& measuresToPaste) {
  PasteIntoChosenStaves(
      shouldPasteInStaff, measuresToPaste.size(), [&](size_t e) { return measuresToPaste[e].empty(); }, true,
      [&](size_t staff, size_t entry) {
        AllStaves[staff]->PasteMeasuresAfter(selectedMeasureIndexes, measuresToPaste[entry]);
      });
  AlignStavesAfterMeasurePaste(shouldPasteInStaff);
}

// The first pass gives shorter staves the measures that the reference staff gained, and the second
// copies the reference's measure attributes. Clefs are left out, since each staff has its own.
void Score::AlignStavesAfterMeasurePaste(const std::vector<bool>& shouldPasteInStaff) {
  size_t referenceIndex = 0;
  while (referenceIndex < AllStaves.size() &&
         !(referenceIndex < shouldPasteInStaff.size() && shouldPasteInStaff[referenceIndex])) {
    ++referenceIndex;
  }
  if (referenceIndex >= AllStaves.size()) return;
  Staff& reference = *AllStaves[referenceIndex];
  // A snapshot, so changes logged further down do not alter the list being looped over.
  const std::vector<MeasureChange> referenceChanges = reference.Changes().CalculateMeasureChanges();

  for (const StaffPtr& staffPtr : AllStaves) {
    Staff& staff = *staffPtr;
    if (staff.Measures.size() == reference.Measures.size()) continue;
    for (const MeasureChange& change : referenceChanges) {
      if (change.ChangeType != MeasureChangeType::Add) continue;
      // Limits the position to the end of the staff: an Add at 6 in a staff of 4 measures goes in
      // at 4, with measure 3 as template.
      const int at = std::min(change.MeasureIndex, static_cast<int>(staff.Measures.size()));
      // The new measure takes the clef in force where it goes in.
      const Measure& templateMeasure = *staff.Measures[static_cast<size_t>(at > 0 ? at - 1 : 0)];
      Staff::GenerateEmptyMeasuresAtIndex(1, at, staff.Measures, templateMeasure);
      staff.Changes().AddMeasureChange(at, MeasureChangeType::Add);
    }
  }

  for (const StaffPtr& staffPtr : AllStaves) {
    Staff& staff = *staffPtr;
    for (const MeasureChange& change : referenceChanges) {
      const int index = change.MeasureIndex;
      // A deleted measure no longer stands at that index in the reference, so there is nothing to
      // copy from.
      if (change.ChangeType == MeasureChangeType::Delete) continue;
      if (index < 0 || index >= static_cast<int>(staff.Measures.size()) ||
          index >= static_cast<int>(reference.Measures.size())) {
        continue;
      }
      // Refers to the slot in the staff, so assigning to it below swaps in another measure.
      MeasurePtr& target = staff.Measures[static_cast<size_t>(index)];
      const Measure& source = *reference.Measures[static_cast<size_t>(index)];
      if (target.get() == &source) continue;
      bool copied = false;
      if (target->Bpm != source.Bpm) target->Bpm = source.Bpm, copied = true;
      if (target->HasRepeatStart != source.HasRepeatStart) target->HasRepeatStart = source.HasRepeatStart, copied = true;
      if (target->HasRepeatEnd != source.HasRepeatEnd) target->HasRepeatEnd = source.HasRepeatEnd, copied = true;
      if (target->RepeatEndingNumber != source.RepeatEndingNumber) {
        target->RepeatEndingNumber = source.RepeatEndingNumber;
        copied = true;
      }
      if (!(target->KeySignature == source.KeySignature)) {
        target->KeySignature = KeySignature(source.KeySignature);
        copied = true;
      }
      if (!(target->TimeSignature == source.TimeSignature)) {
        // Runs after the copies above, so the new measures are made with the reference's tempo,
        // key and ending. Only the first is kept, to hold the measure count; notes laid out in
        // later ones are dropped.
        std::vector<MeasurePtr> made =
            Staff::GenerateMeasures(target->Notes, source.TimeSignature, target->Bpm, target->Clef,
                                    target->KeySignature, target->RepeatEndingNumber);
        MeasurePtr first = made.front();
        // The repeat signs stay aligned with the reference staff.
        first->HasRepeatStart = source.HasRepeatStart;
        first->HasRepeatEnd = source.HasRepeatEnd;
        first->FixRests(0, -1);
        target = first;
        staff.Changes().AddMeasureChange(index, MeasureChangeType::Change);
      } else if (copied) {
        staff.Changes().AddMeasureChange(index, MeasureChangeType::Change);
      }
    }
    staff.FixTiesAndSlurs(0, -1);
  }
  // Comes last because it copies the repeats of the first staff to all others, which must have
  // their final measures by then.
  FixRepeatSections();
}

}  // namespace melodeck
