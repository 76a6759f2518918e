#include <gtest/gtest.h>

#include "io/midi/MidiScoreExporter.h"
#include "io/midi/MidiScoreImporter.h"
#include "MidiScoreFixtures.h"
#include "score/support/ScopedModelText.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace midi_test;

namespace {

class MidiRoundTripTest : public ::testing::Test {
 protected:
  score_test::ScopedModelText texts_{{"default-title-imported-midi-score", "Imported MIDI score"}, {"instrument-Cello", "Cello"}};
};

TEST_F(MidiRoundTripTest, AnExportedScoreComesBackWithItsPartsAttributesAndRepeatsWrittenOut) {
  ScorePtr original = ShowcaseScore();
  ScorePtr score = MidiScoreImporter::Import(WrittenAndRead(MidiScoreExporter::Export(*original)), 0.125f);
  ASSERT_TRUE(score_test::ScoreIsValid(*score));
  EXPECT_EQ(score->Title, "Showcase");
  EXPECT_EQ(score->Author, "Melodeck tests");

  // The Chinese name comes back as it was, the unnamed drum part as "P" and its channel, the staff of
  // rests as a part of its own named by its instrument, the solfège part as a piano.
  std::vector<std::tuple<std::string, PartInstrumentType, size_t>> parts;
  for (const PartPtr& part : score->Parts) parts.emplace_back(part->Name, part->Instrument, part->Staves.size());
  const std::vector<std::tuple<std::string, PartInstrumentType, size_t>> expected = {
      {"钢琴", PartInstrumentType::AcousticGrandPiano, 2},
      {"P10", PartInstrumentType::Drums, 1},
      {"Cello", PartInstrumentType::Cello, 1},
      {"Cello", PartInstrumentType::Cello, 1},
      {"Voice", PartInstrumentType::AcousticGrandPiano, 1}};
  EXPECT_EQ(parts, expected);

  // |: A | 1. B :| 2. C | D is written A B A C D.
  const auto& measures = score->AllStaves[0]->Measures;
  ASSERT_EQ(measures.size(), 5u);
  const std::vector<float> bpms = {100, 100, 100, 120, 120};
  for (size_t m = 0; m < measures.size(); ++m) {
    EXPECT_EQ(measures[m]->Bpm, bpms[m]) << m;
    EXPECT_EQ(measures[m]->TimeSignature.ToString(), m == 4 ? "3/4" : "4/4") << m;
    EXPECT_EQ(measures[m]->KeySignature, KeySignature(KeySignatureMode::Major, m == 4 ? -1 : 1)) << m;
    EXPECT_FALSE(measures[m]->HasRepeatStart || measures[m]->HasRepeatEnd || measures[m]->RepeatEndingNumber != 0);
    for (const StaffPtr& staff : score->AllStaves) EXPECT_EQ(staff->Measures[m]->Clef, Clef(ClefType::Treble, 0));
  }
  EXPECT_TRUE(*measures[0] == *measures[2]);
  // The tied chord is one chord of a half note.
  const Note& chord = *(*measures[0])[1];
  ASSERT_TRUE(chord.IsChord());
  EXPECT_EQ(chord.Length.Value, 2.0f);
  EXPECT_EQ(*chord.ChordNotes[0]->Pitch, P(67));
  EXPECT_EQ(*chord.ChordNotes[1]->Pitch, P(64));
  EXPECT_FALSE(chord.ChordNotes[0]->IsStartOfTie);
}

}  // namespace
