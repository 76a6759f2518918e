#pragma once

#include <memory>
#include <vector>

#include "score/Score.h"
#include "score/support/EditBuilders.h"
#include "score/support/ScoreBuilders.h"

// Small scores for the editing tests.
namespace editing_test {

inline const melodeck::TimeSignature kFourFour(4, 4);

// Four quarters rising from the step `from` of octave 4 (wrapping into octave 5).
inline std::vector<melodeck::NotePtr> RisingQuarters(int from = 0) {
  std::vector<melodeck::NotePtr> notes;
  for (int i = 0; i < 4; ++i) {
    const int step = from + i;
    notes.push_back(score_test::MakeNote(1.0f, melodeck::Pitch(4 + step / 7, step % 7, 0)));
  }
  return notes;
}

// A staff of `measures` 4/4 measures, measure m holding quarters rising from step m.
inline melodeck::StaffPtr QuarterStaff(int measures) {
  auto staff = std::make_shared<melodeck::Staff>();
  for (int m = 0; m < measures; ++m) staff->Measures.push_back(score_test::MakeMeasure(kFourFour, RisingQuarters(m)));
  return staff;
}

// One part per staff.
inline melodeck::ScorePtr ScoreOf(std::vector<melodeck::StaffPtr> staves) {
  std::vector<melodeck::PartPtr> parts;
  for (auto& staff : staves) parts.push_back(score_test::MakePart("Part", {staff}));
  return std::make_shared<melodeck::Score>(std::move(parts));
}

inline melodeck::ScorePtr QuarterScore(int measures, int staves = 1) {
  std::vector<melodeck::StaffPtr> list;
  for (int s = 0; s < staves; ++s) list.push_back(QuarterStaff(measures));
  return ScoreOf(std::move(list));
}

}  // namespace editing_test
