#pragma once

#include <memory>
#include <vector>

#include "io/musicxml/domain/DateTime.h"
#include "score/Score.h"
#include "score/support/ScoreBuilders.h"

// Hand-made scores for the export tests.
namespace io_test {

inline melodeck::MusicXml::Domain::DateTime FixedDate() {
  melodeck::MusicXml::Domain::DateTime date;
  date.Year = 2024;
  date.Month = 5;
  date.Day = 17;
  return date;
}

inline melodeck::NotePtr WithFlags(melodeck::NotePtr note, bool tieStart, bool tieEnd, bool slurStart, bool slurEnd) {
  for (int k = 0; k < note->GetNoteCount(); ++k) {
    note->GetNote(k).IsStartOfTie = tieStart;
    note->GetNote(k).IsEndOfTie = tieEnd;
  }
  note->IsStartOfSlur = slurStart;
  note->IsEndOfSlur = slurEnd;
  return note;
}

// A score of one part whose staves hold the given measures, staff by staff.
inline melodeck::ScorePtr ScoreOf(std::vector<std::vector<melodeck::MeasurePtr>> staves) {
  auto part = std::make_shared<melodeck::Part>();
  part->Name = "Piano";
  for (auto& measures : staves) {
    auto staff = std::make_shared<melodeck::Staff>();
    staff->Measures = std::move(measures);
    part->Staves.push_back(staff);
  }
  return std::make_shared<melodeck::Score>(std::vector<melodeck::PartPtr>{part});
}

// Walks the writer's tables: no title or author, a nameless part of two staves, a clef with an octave
// change, key, time and tempo changes, a triplet, dotted notes, a tied and slurred chord, F sharp in G
// then natural then sharp, beams with a hook, stems, a repeat with first and second endings.
inline melodeck::ScorePtr WalkingScore() {
  using namespace melodeck;
  using score_test::MakeChord;
  using score_test::MakeMeasure;
  using score_test::MakeNote;
  using score_test::MakeRest;
  const TimeSignature common(4, 4);
  const TimeSignature waltz(3, 4);
  const KeySignature gMajor(KeySignatureMode::Major, 1);
  const KeySignature dMinor(KeySignatureMode::Minor, -1);

  std::vector<MeasurePtr> upper = {
      MakeMeasure(common, {MakeNote(1.0f / 3, Pitch(4, 4, 0)), MakeNote(1.0f / 3, Pitch(4, 5, 0)),
                           MakeNote(1.0f / 3, Pitch(4, 6, 0)), MakeNote(1.5f, Pitch(4, 3, 1)),
                           MakeNote(0.5f, Pitch(4, 3, 0)), MakeNote(1, Pitch(4, 3, 1))}),
      MakeMeasure(common, {MakeNote(0.75f, Pitch(4, 5, 0)), MakeNote(0.25f, Pitch(4, 6, 0)),
                           WithFlags(MakeChord(1, {Pitch(4, 1, 0), Pitch(4, 4, 0), Pitch(4, 6, 0)}), true, false, true,
                                     false),
                           WithFlags(MakeChord(1, {Pitch(4, 1, 0), Pitch(4, 4, 0), Pitch(4, 6, 0)}), false, true, false,
                                     false),
                           WithFlags(MakeNote(1, Pitch(5, 0, 0)), false, false, false, true)}),
      MakeMeasure(waltz, {MakeNote(1, Pitch(4, 6, -1)), MakeNote(0.5f, Pitch(5, 2, 0)), MakeNote(0.5f, Pitch(5, 1, 0)),
                          MakeNote(0.5f, Pitch(5, 0, 0)), MakeNote(0.5f, Pitch(4, 6, -1))}),
      MakeMeasure(waltz, {MakeNote(3, Pitch(4, 5, 0))}),
  };
  std::vector<MeasurePtr> lower = {
      MakeMeasure(common, {MakeNote(4, Pitch(3, 4, 0))}),
      MakeMeasure(common, {MakeRest(2), MakeNote(2, Pitch(3, 1, 0))}),
      MakeMeasure(waltz, {MakeRest(3)}),
      MakeMeasure(waltz, {MakeNote(3, Pitch(3, 3, 0))}),
  };
  for (size_t m = 0; m < upper.size(); ++m) {
    for (Measure* measure : {upper[m].get(), lower[m].get()}) {
      measure->KeySignature = m < 2 ? gMajor : dMinor;
      measure->Bpm = m < 2 ? 100.0f : 92.5f;
    }
    lower[m]->Clef = Clef(ClefType::Treble, -1);
  }
  upper[0]->HasRepeatStart = lower[0]->HasRepeatStart = true;
  upper[1]->RepeatEndingNumber = lower[1]->RepeatEndingNumber = 1;
  upper[1]->HasRepeatEnd = lower[1]->HasRepeatEnd = true;
  upper[2]->RepeatEndingNumber = lower[2]->RepeatEndingNumber = 2;

  ScorePtr score = ScoreOf({upper, lower});
  score->Parts[0]->Name.clear();
  return score;
}

}  // namespace io_test
