#include "score/support/ScoreInvariants.h"

#include <cmath>
#include <string>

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
    if (!(note->Length.Value > 0.0f)) return at + "not a positive length";
    if (note->IsRest) {
      if (note->Pitch || note->IsChord()) return at + "a rest with a pitch or sub-notes";
      if (note->IsStartOfTie || note->IsEndOfTie) return at + "a rest with a tie flag";
      continue;
    }
    if (note->IsChord()) {
      if (note->Pitch) return at + "a chord with a pitch";
      if (note->IsStartOfTie || note->IsEndOfTie) return at + "a chord container with a tie flag";
      for (size_t k = 0; k < note->ChordNotes.size(); ++k) {
        const NotePtr& sub = note->ChordNotes[k];
        if (!sub || !sub->Pitch || sub->IsChord() || sub->IsRest) return at + "a malformed sub-note";
        if (sub->Length.Value != note->Length.Value) return at + "a sub-note of another length";
        if (k > 0 && note->ChordNotes[k - 1]->Pitch->CompareTo(*sub->Pitch) < 0) return at + "sub-notes out of order";
      }
    } else if (!note->Pitch) {
      return at + "a note without pitch";
    }
  }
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

}  // namespace score_test
