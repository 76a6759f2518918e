/*
 * Checks measures, staves and whole scores and reports the first problem found. The helpers return
 * a text that is empty when all is well, and the public functions turn it into a GoogleTest
 * result, adding a dump of the measure or staff in the two narrower checks. The order matters:
 * ties are examined only after each measure of the staff has passed, so TieProblem can dereference
 * measures and entries without null tests.
 */
#include "score/support/ScoreInvariants.h"

#include <cmath>
#include <string>

#include "score/Score.h"
#include "score/Staff.h"

namespace score_test {

using namespace melodeck;

namespace {
std::string MeasureProblem(const Measure& measure) {
  if (measure.Notes.empty()) return "the measure has no entries";
  float sum = 0.0f;
  for (size_t i = 0; i < measure.Notes.size(); ++i) {
    const NotePtr& note = measure.Notes[i];
    const std::string at = "entry " + std::to_string(i) + ": ";
    if (!note) return at + "null";
    sum += note->Length.Value;
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(note->Length.Value > 0.0f)) return at + "not a positive length";
    if (note->IsRest) {
      if (note->Pitch || note->IsChord()) return at + "a rest with a pitch or sub-notes";
      if (note->IsStartOfTie || note->IsEndOfTie) return at + "a rest with a tie flag";
      continue;
    }
    if (note->IsChord()) {
      if (note->Pitch) return at + "a chord with a pitch";
      // Tie flags belong on the sub-notes, where TieProblem reads them through GetNote.
      if (note->IsStartOfTie || note->IsEndOfTie) return at + "a chord container with a tie flag";
      for (size_t k = 0; k < note->ChordNotes.size(); ++k) {
        const NotePtr& sub = note->ChordNotes[k];
        if (!sub || !sub->Pitch || sub->IsChord() || sub->IsRest) return at + "a malformed sub-note";
        if (sub->Length.Value != note->Length.Value) return at + "a sub-note of another length";
        // Highest first: an earlier sub-note must not compare lower than the next. Equal pitches
        // pass.
        if (k > 0 && note->ChordNotes[k - 1]->Pitch->CompareTo(*sub->Pitch) < 0) return at + "sub-notes out of order";
      }
    } else if (!note->Pitch) {
      return at + "a note without pitch";
    }
  }
  // Float lengths such as the thirds of a triplet need not add up exactly, hence the tolerance.
  if (std::fabs(sum - measure.TimeSignature.Length()) > Measure::Eps) {
    return "content " + std::to_string(sum) + " for a measure of " + std::to_string(measure.TimeSignature.Length());
  }
  return {};
}
}  // namespace

::testing::AssertionResult MeasureIsValid(const Measure& measure) {
  std::string problem = MeasureProblem(measure);
  if (problem.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problem << "\n" << measure.ToString();
}

namespace {
struct Position {
  int measure;
  int note;
};

// The next (or previous) entry of the staff, across barlines.
bool Neighbour(const Staff& staff, Position at, int direction, Position& out) {
  // Steps within the measure first, then over the barline. Forward from the last entry of measure
  // 0 leads to entry 0 of measure 1, and backward from there to the last entry of measure 0.
  // Measures without entries are passed over, and out is left alone when the staff ends.
  int m = at.measure, n = at.note + direction;
  while (m >= 0 && m < static_cast<int>(staff.Measures.size())) {
    const int count = staff.Measures[static_cast<size_t>(m)]->Count();
    if (n >= 0 && n < count) {
      out = {m, n};
      return true;
    }
    m += direction;
    if (m < 0 || m >= static_cast<int>(staff.Measures.size())) break;
    n = direction > 0 ? 0 : staff.Measures[static_cast<size_t>(m)]->Count() - 1;
  }
  return false;
}

// For a chord each sub-note is tried. The result points into the entry, so it lives no longer than
// the entry does.
const Note* SoundingWithPitch(const Note& entry, const Pitch& pitch) {
  for (int k = 0; k < entry.GetNoteCount(); ++k) {
    const Note& sounding = entry.GetNote(k);
    if (sounding.Pitch && *sounding.Pitch == pitch) return &sounding;
  }
  return nullptr;
}

// The nearest entry after (or before) `at` that sounds `pitch`; entries without it (rests,
// other pitches) are passed over, as a tie runs through them.
const Note* PartnerWithPitch(const Staff& staff, Position at, int direction, const Pitch& pitch) {
  Position other{};
  // The first entry with the pitch ends the search, whatever its tie flags are; the caller judges
  // those.
  while (Neighbour(staff, at, direction, other)) {
    if (const Note* found = SoundingWithPitch(*staff.At(other.measure, other.note), pitch)) return found;
    at = other;
  }
  return nullptr;
}

// Follows ties in both directions, since an end without a start would not show up from the start
// side. C4 with a start, D4, C4 with an end passes. C4 with a start followed by a plain C4 fails,
// even if a later C4 carries an end.
std::string TieProblem(const Staff& staff) {
  for (int m = 0; m < static_cast<int>(staff.Measures.size()); ++m) {
    const Measure& measure = *staff.Measures[static_cast<size_t>(m)];
    for (int n = 0; n < measure.Count(); ++n) {
      const Note& entry = *measure.Notes[static_cast<size_t>(n)];
      if (entry.IsRest) continue;
      for (int k = 0; k < entry.GetNoteCount(); ++k) {
        const Note& sounding = entry.GetNote(k);
        if (!sounding.Pitch) continue;
        // Single notes are reported with index -1, chord notes with their place in the chord.
        const std::string at = "note " + NoteIndex(m, n, entry.IsChord() ? k : -1).ToString() + ": ";
        if (sounding.IsStartOfTie) {
          const Note* partner = PartnerWithPitch(staff, {m, n}, 1, *sounding.Pitch);
          if (!partner || !partner->IsEndOfTie) return at + "a tie start without its end";
        }
        if (sounding.IsEndOfTie) {
          const Note* partner = PartnerWithPitch(staff, {m, n}, -1, *sounding.Pitch);
          if (!partner || !partner->IsStartOfTie) return at + "a tie end without its start";
        }
      }
    }
  }
  return {};
}

std::string StaffProblem(const Staff& staff) {
  for (size_t m = 0; m < staff.Measures.size(); ++m) {
    if (!staff.Measures[m]) return "measure " + std::to_string(m) + ": null";
    std::string problem = MeasureProblem(*staff.Measures[m]);
    if (!problem.empty()) return "measure " + std::to_string(m) + ": " + problem;
  }
  return TieProblem(staff);
}
}  // namespace

::testing::AssertionResult StaffIsValid(const Staff& staff) {
  std::string problem = StaffProblem(staff);
  if (problem.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problem << "\n" << staff.ToString();
}

::testing::AssertionResult ScoreIsValid(const Score& score) {
  std::vector<StaffPtr> expected;
  for (const PartPtr& part : score.Parts) {
    if (!part) return ::testing::AssertionFailure() << "a null part";
    expected.insert(expected.end(), part->Staves.begin(), part->Staves.end());
  }
  // This compares pointers: AllStaves must list the very same staff objects in the order of the
  // parts, not equal copies.
  if (expected != score.AllStaves) return ::testing::AssertionFailure() << "AllStaves does not list the parts' staves";
  for (size_t s = 0; s < score.AllStaves.size(); ++s) {
    const Staff& staff = *score.AllStaves[s];
    const std::string at = "staff " + std::to_string(s) + ": ";
    if (staff.Measures.size() != score.AllStaves[0]->Measures.size()) {
      return ::testing::AssertionFailure() << at << staff.Measures.size() << " measures, staff 0 has "
                                           << score.AllStaves[0]->Measures.size();
    }
    std::string problem = StaffProblem(staff);
    if (!problem.empty()) return ::testing::AssertionFailure() << at << problem;
    // The cast is there for Changes(), which is called on a non-const Staff.
    auto changes = const_cast<Staff&>(staff).Changes().CalculateMeasureChanges();
    for (const MeasureChange& change : changes) {
      // A delete may name a measure that no longer exists: removing measure 5 of six leaves five,
      // and index 5 is then past the end. Changes of other types must name a present measure, and
      // no index may be negative.
      const bool inside = change.MeasureIndex >= 0 &&
                          (change.ChangeType == MeasureChangeType::Delete ||
                           change.MeasureIndex < static_cast<int>(staff.Measures.size()));
      if (!inside) return ::testing::AssertionFailure() << at << "change " << change.ToString() << " outside the staff";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace score_test
