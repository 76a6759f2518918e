/*
 * Works out note positions from measure indexes and summed note lengths. SuperRangeNotes turns two
 * corner notes into a time span, finds the first and last note for it in each measure of each
 * staff concerned, and collects the notes through NotesBetween. Times count from the start of a
 * measure, so they are compared only within one measure, and with a tolerance because they are
 * sums of floats.
 */
#include "sheet/selections/SelectionRanges.h"

#include <algorithm>
#include <cmath>

#include "sheet/selections/CheckedIndex.h"

namespace melodeck {

std::vector<NoteIndex> SelectionRanges::NotesBetween(const Staff& staff, const NoteIndex& a, const NoteIndex& b) {
  const NoteIndex& from = b.ComesBefore(a) ? b : a;
  const NoteIndex& to = b.ComesBefore(a) ? a : b;
  // Both ends are looked up so that a position outside the staff fails instead of being cut short.
  (void)staff.At(from.MeasureIndex, from.NoteIndexInMeasure);
  (void)staff.At(to.MeasureIndex, to.NoteIndexInMeasure);
  std::vector<NoteIndex> notes;
  for (int m = from.MeasureIndex; m <= to.MeasureIndex; ++m) {
    const int first = m == from.MeasureIndex ? from.NoteIndexInMeasure : 0;
    // An empty measure in the middle gives last = -1, so the inner loop adds nothing for it.
    const int last = m == to.MeasureIndex ? to.NoteIndexInMeasure : staff[m]->Count() - 1;
    for (int n = first; n <= last; ++n) notes.emplace_back(m, n, -1);
  }
  return notes;
}

std::vector<std::vector<NoteIndex>> SelectionRanges::SuperRangeNotes(
    const Score& score, const std::vector<std::vector<NoteIndex>>& snapshot, const GlobalNoteIndex& a,
    const GlobalNoteIndex& b) {
  const Staff& staffA = *CheckedAt(score.AllStaves, a.StaffIndexInScore, "Staff index");
  const Staff& staffB = *CheckedAt(score.AllStaves, b.StaffIndexInScore, "Staff index");
  const float timeA = staffA[a.MeasureIndex]->CalculateTimeOfNoteAt(a.NoteIndexInMeasure);
  const float timeB = staffB[b.MeasureIndex]->CalculateTimeOfNoteAt(b.NoteIndexInMeasure);
  // Measures decide first, because the two times are relative to their own measures. On equal
  // times a counts as the earlier note.
  const bool aFirst = a.MeasureIndex < b.MeasureIndex || (a.MeasureIndex == b.MeasureIndex && timeA <= timeB);
  const GlobalNoteIndex& first = aFirst ? a : b;
  const GlobalNoteIndex& last = aFirst ? b : a;
  const Staff& lastStaff = aFirst ? staffB : staffA;
  const float startTime = aFirst ? timeA : timeB;
  const float endTime = (aFirst ? timeB : timeA) + lastStaff.At(last.MeasureIndex, last.NoteIndexInMeasure)->Length.Value;

  const int lowStaff = std::min(a.StaffIndexInScore, b.StaffIndexInScore);
  const int highStaff = std::max(a.StaffIndexInScore, b.StaffIndexInScore);
  const int staffCount = static_cast<int>(score.AllStaves.size());
  std::vector<std::vector<NoteIndex>> notes(score.AllStaves.size());
  for (int s = 0; s < staffCount; ++s) {
    const bool between = s >= lowStaff && s <= highStaff;
    // The snapshot is consulted only for visible staves outside the two corner staves' span, and
    // it must have a list for each of those.
    if (!score.IsStaffVisible(s) || !(between || !CheckedAt(snapshot, s, "Per-staff list of staff").empty())) continue;
    const Staff& staff = *score.AllStaves[static_cast<size_t>(s)];
    for (int m = first.MeasureIndex; m <= last.MeasureIndex; ++m) {
      const Measure& measure = *staff[m];
      int startNote = 0;
      if (m == first.MeasureIndex) {
        startNote = -1;
        float t = 0.0f;
        for (int n = 0; n < measure.Count() && startNote < 0; ++n) {
          // Picks the first note starting at or after startTime: with two half notes and startTime
          // 1 that is the second, at 2. With startTime 3 none is found, and the staff begins with
          // the next measure of the range, if there is one.
          if (t >= startTime - Measure::Eps) startNote = n;
          t += measure[n]->Length.Value;
        }
        // No note starts that late: a note that began earlier holds the start.
        if (startNote < 0) continue;
      }
      int endNote = measure.Count() - 1;
      if (m == last.MeasureIndex) {
        float end = 0.0f;
        for (int n = 0; n < measure.Count(); ++n) {
          end += measure[n]->Length.Value;
          // Picks the first note whose end reaches endTime: in four quarter notes with endTime 2
          // that is note 1. If none reaches it, the measure's last note stays.
          if (end >= endTime - Measure::Eps) {
            endNote = n;
            break;
          }
        }
      }
      // An empty measure leaves endNote at -1, which NotesBetween would look up as a position.
      if (endNote < 0) continue;
      for (const NoteIndex& index :
           NotesBetween(staff, NoteIndex(m, startNote, -1), NoteIndex(m, endNote, -1))) {
        notes[static_cast<size_t>(s)].push_back(index);
      }
    }
  }
  return notes;
}

std::vector<int> SelectionRanges::VisibleStaffIndexes(const Score& score) {
  std::vector<int> indexes;
  int staffIndex = 0;
  for (const PartPtr& part : score.Parts) {
    const int count = static_cast<int>(part->Staves.size());
    if (part->IsVisible) {
      for (int i = 0; i < count; ++i) indexes.push_back(staffIndex + i);
    }
    // Hidden parts still advance the index: parts of 2, 1 and 2 staves with the middle one hidden
    // give 0, 1, 3, 4.
    staffIndex += count;
  }
  return indexes;
}

// Note lengths 1, 2, 1 start at 0, 1 and 3: time 1 gives note 1, time 2 also gives note 1, and
// time 3.5 runs off the loop to note 2. An empty measure gives 0, although it has no note there.
int SelectionRanges::NoteSoundingAt(const Measure& measure, float time) {
  float start = 0.0f;
  for (int n = 0; n < measure.Count(); ++n) {
    if (start >= time - Measure::Eps) {
      if (std::fabs(start - time) < Measure::Eps || n == 0) return n;
      return n - 1;
    }
    start += measure[n]->Length.Value;
  }
  return std::max(measure.Count() - 1, 0);
}

}  // namespace melodeck
