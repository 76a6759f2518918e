#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "score/Score.h"
#include "score/support/ScoreBuilders.h"

// Small scores for the playback tests.
namespace player_test {

inline melodeck::Pitch P(int semitones) { return melodeck::Pitch(semitones); }

// Quarter notes of the pitches, one measure each list, at 120 bpm in 4/4 unless changed after.
inline melodeck::StaffPtr StaffOfMeasures(std::initializer_list<std::vector<melodeck::NotePtr>> measures,
                                          melodeck::TimeSignature ts = {4, 4}) {
  auto staff = std::make_shared<melodeck::Staff>();
  for (const auto& notes : measures) staff->Measures.push_back(score_test::MakeMeasure(ts, notes));
  return staff;
}

inline std::vector<melodeck::NotePtr> Quarters(std::initializer_list<int> semitones) {
  std::vector<melodeck::NotePtr> notes;
  for (int s : semitones) notes.push_back(score_test::MakeNote(1.0f, P(s)));
  return notes;
}

inline melodeck::ScorePtr ScoreOfStaves(std::vector<melodeck::StaffPtr> staves,
                                        melodeck::PartInstrumentType instrument = melodeck::PartInstrumentType::AcousticGrandPiano) {
  std::vector<melodeck::PartPtr> parts;
  for (auto& staff : staves) {
    auto part = std::make_shared<melodeck::Part>();
    part->Name = "Part";
    part->Instrument = instrument;
    part->Staves.push_back(staff);
    parts.push_back(part);
  }
  auto score = std::make_shared<melodeck::Score>(std::move(parts));
  score->UpdateAllStavesList();
  return score;
}

// Measure i of every staff holds the melody note 48 + i on each beat: easy to tell apart.
inline melodeck::ScorePtr NumberedScore(int measures, int staves = 1) {
  std::vector<melodeck::StaffPtr> list;
  for (int s = 0; s < staves; ++s) {
    auto staff = std::make_shared<melodeck::Staff>();
    for (int m = 0; m < measures; ++m) {
      staff->Measures.push_back(score_test::MakeMeasure({4, 4}, Quarters({48 + m, 48 + m, 48 + m, 48 + m})));
    }
    list.push_back(staff);
  }
  return ScoreOfStaves(std::move(list));
}

}  // namespace player_test
