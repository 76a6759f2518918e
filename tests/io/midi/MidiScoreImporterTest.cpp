/*
 * Builds small MIDI files in memory, writes them out and reads them back with WrittenAndRead, and
 * checks what MidiScoreImporter makes of them. Some tests stop at the importer's inner steps,
 * where NoteTrack supplies the events of one track and Describe turns the notes and silences read
 * from it into short texts. The others run the whole import, often on a FileWith file of a
 * conductor track and a note track, and look at the measures, parts and staves of the score. Ticks
 * become quarters by division by the file's ticks per quarter, so 480 ticks at 480 are one
 * quarter.
 */
#include <gtest/gtest.h>

#include "io/midi/MidiImportException.h"
#include "io/midi/MidiScoreImporter.h"
#include "MidiScoreFixtures.h"
#include "score/ModelText.h"
#include "score/support/ScopedModelText.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace midi_test;

namespace {

class MidiScoreImporterTest : public ::testing::Test {
 protected:
  // The importer's default title and instrument names are looked up as model texts, so the tests
  // can compare Title and Name with these fixed English words.
  score_test::ScopedModelText texts_{{"default-title-imported-midi-score", "Imported MIDI score"},
                              {"instrument-AcousticGuitarNylon", "Acoustic Guitar (Nylon)"}};
};

// A track of notes (start tick, length in ticks, note number) on one channel, as read from a file.
std::vector<MidiEvent> NoteTrack(int tpq, const std::vector<Sounding>& notes, int channel = 1) {
  // Events are added note by note, not in tick order: for {0, 960, 48} and {0, 480, 60} the
  // note-off at 960 is added before the second note-on at 0.
  MidiEventCollection file(1, tpq);
  file.AddTrack();
  // With an empty note list this is the one event added here, so the track still has something in
  // it.
  file.AddEvent(0, MidiEvent::Port(0, 0));
  for (const auto& [start, length, number] : notes) {
    file.AddEvent(0, MidiEvent::NoteOn(start, channel, number, 80));
    file.AddEvent(0, MidiEvent::NoteOff(start + length, channel, number, 0));
  }
  return WrittenAndRead(std::move(file))[0];
}

// Each entry as "silence before|length|notes", a note suffixed e (end of tie) and s (start of tie).
std::vector<std::string> Describe(const MidiScoreImporter::TrackNotes& read) {
  // Intervals[i] is the silence before Notes[i], so both lists must be equally long.
  std::vector<std::string> entries;
  for (size_t i = 0; i < read.Notes.size(); ++i) {
    const Note& entry = *read.Notes[i];
    std::string text = ModelText::Float(read.Intervals[i]) + "|" + ModelText::Float(entry.Length.Value) + "|";
    for (int k = 0; k < entry.GetNoteCount(); ++k) {
      const Note& sounding = entry.GetNote(k);
      if (k > 0) text += " ";
      // ToTotalSemitones counts from 12 below the MIDI number, so adding 12 gives back the number
      // the test put in. A middle piece of a held note carries both marks, e before s, as in
      // "64es".
      text += std::to_string(sounding.Pitch->ToTotalSemitones() + 12) + (sounding.IsEndOfTie ? "e" : "") +
              (sounding.IsStartOfTie ? "s" : "");
    }
    entries.push_back(text);
  }
  return entries;
}

TEST_F(MidiScoreImporterTest, ReadingATrackCutsOverlappingNotesIntoChordsAndTies) {
  struct Case {
    const char* name;
    int tpq;
    std::vector<Sounding> notes;
    std::vector<std::string> expected;
  };
  // Each note-on or note-off cuts whatever is sounding, and the pieces of a held note are tied. In
  // the chord with the short note, 64 lasts from 0 to 960 and is cut at 240 and 480, which gives
  // lengths of 0.5, 0.5 and 1 quarter. The expected texts list a chord from its highest note down.
  // In the last case note 60 runs 5 ticks past the next note-on at 960, and that remainder gives
  // no entry of its own.
  const std::vector<Case> cases = {
      {"480 and 960 together at 480", 480, {{0, 480, 60}, {0, 960, 64}}, {"0|1|64s 60", "0|1|64e"}},
      {"a note 12 ticks after a held note", 960, {{0, 960, 60}, {12, 948, 64}}, {"0|0.0125|60s", "0|0.9875|64 60e"}},
      {"a silence between notes", 480, {{0, 480, 60}, {720, 240, 62}}, {"0|1|60", "0.5|0.5|62"}},
      {"a longer note under two short ones", 480, {{0, 960, 48}, {0, 480, 60}, {480, 480, 62}},
       {"0|1|60 48s", "0|1|62 48e"}},
      // The shorter note of a chord ends at its own end, not at the next note-on.
      {"a chord's short note ended before the next note-on", 480, {{0, 240, 60}, {0, 960, 64}, {480, 480, 67}},
       {"0|0.5|64s 60", "0|0.5|64es", "0|1|67 64e"}},
      {"notes of 9 ticks or less at 960 are dropped", 960, {{0, 9, 60}, {960, 10, 62}}, {"1|0.010416667|62"}},
      // The cut-off front still starts a tie; the staff's tie repair clears it.
      {"a remainder of m ticks or less is dropped", 960, {{0, 965, 60}, {960, 960, 62}}, {"0|1|60s", "0|1|62"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(MidiScoreImporter::ReadNotesAndIntervalsFromTrack(NoteTrack(c.tpq, c.notes), c.tpq)), c.expected)
        << c.name;
  }
}

TEST_F(MidiScoreImporterTest, NoteOnsOfVelocityZeroAreSkippedAndANoteOnWithoutNoteOffFails) {
  MidiEventCollection file(1, 480);
  file.AddTrack();
  // Velocity 0 with no note-off to match: were it taken as a sounding note, it would show up
  // beside 62 or fail as the unended note below does.
  file.AddEvent(0, MidiEvent::NoteOn(0, 1, 60, 0));
  file.AddEvent(0, MidiEvent::NoteOn(0, 1, 62, 80));
  file.AddEvent(0, MidiEvent::NoteOff(480, 1, 62, 0));
  const auto track = WrittenAndRead(file)[0];
  EXPECT_EQ(Describe(MidiScoreImporter::ReadNotesAndIntervalsFromTrack(track, 480)), std::vector<std::string>{"0|1|62"});

  // Added to the same file that was just read without failure, so the exception can come only from
  // this note, which never ends.
  file.AddEvent(0, MidiEvent::NoteOn(480, 1, 64, 80));
  EXPECT_THROW((void)MidiScoreImporter::ReadNotesAndIntervalsFromTrack(WrittenAndRead(file)[0], 480),
               MidiImportException);
}

TEST_F(MidiScoreImporterTest, MoreThan256NotesSoundingTogetherFail) {
  std::vector<Sounding> notes;
  // All 256 start at tick 0 and last at least 480 ticks, so they sound together. Numbers repeat
  // after 128 notes, so each one is held twice at once, with ends 128 ticks apart.
  for (int i = 0; i < 256; ++i) notes.emplace_back(0, 480 + i, i % 128);
  EXPECT_NO_THROW((void)MidiScoreImporter::ReadNotesAndIntervalsFromTrack(NoteTrack(480, notes), 480));
  // The 257th note sounding at tick 0, one past the limit.
  notes.emplace_back(0, 1000, 60);
  EXPECT_THROW((void)MidiScoreImporter::ReadNotesAndIntervalsFromTrack(NoteTrack(480, notes), 480), MidiImportException);
}

TEST_F(MidiScoreImporterTest, TheMinimumNoteLengthRoundsHalfToEven) {
  // The expected values agree with 0.009 of the ticks per quarter, rounded: 960 gives 8.64 and so
  // 9, 50 gives 0.45 and so 0. 500 gives exactly 4.5, which goes to the even 4, where rounding
  // half up would give 5.
  const std::vector<std::pair<int, int64_t>> cases = {{960, 9}, {480, 4}, {96, 1}, {1000, 9}, {1024, 9}, {50, 0}, {500, 4}};
  for (const auto& [tpq, ticks] : cases) EXPECT_EQ(MidiScoreImporter::MinimumNoteLength(tpq), ticks) << tpq;
}

TEST_F(MidiScoreImporterTest, TimingNoiseIsAbsorbedIntoTheNoteBefore) {
  // At 1000 ticks per quarter: gaps of 5 ticks (0.005) and 500 ticks (0.5), and a last note 3 ticks
  // short of a thirty-second multiple.
  auto read = MidiScoreImporter::ReadNotesAndIntervalsFromTrack(
      NoteTrack(1000, {{0, 1000, 60}, {1005, 995, 62}, {2500, 497, 64}}), 1000);
  // Changes the lengths and intervals of read in place, so Describe has to come after it.
  MidiScoreImporter::AbsorbTimingNoise(read);
  // The gap of 0.005 lengthens the first note to 1.005, and as the second lasts 0.995 the two
  // still fill exactly 2 quarters. The gap of 0.5 is a real rest and stays, while the last length
  // of 0.497 becomes 0.5.
  const std::vector<std::string> expected = {"0|1.005|60", "0|0.995|62", "0.5|0.5|64"};
  EXPECT_EQ(Describe(read), expected);
}

// A file of a conductor track with the given meta events and one track of notes.
MidiEventCollection FileWith(int tpq, std::vector<MidiEvent> meta, const std::vector<Sounding>& notes) {
  MidiEventCollection file(1, tpq);
  file.AddTrack();
  // Gives the conductor track an event at tick 0 even when meta is empty, and leaves it without
  // notes.
  file.AddEvent(0, MidiEvent::Text(0, MetaEventType::TextEvent, "conductor"));
  for (MidiEvent& e : meta) file.AddEvent(0, std::move(e));
  file.AddTrack();
  // Notes go to track 1, so their staff is the first one of the imported score.
  for (const MidiEvent& e : NoteTrack(tpq, notes)) file.AddEvent(1, e);
  return WrittenAndRead(std::move(file));
}

TEST_F(MidiScoreImporterTest, TheGridTakesTempoTimeAndKeyFromTheConductorTrack) {
  // Measure 0 is 4/4 over quarters 0..4; the change at quarter 4 opens measure 1, the time
  // signature at 4.17 makes it 3/8 (4..5.5); the key at quarter 8 falls in measure 3 (7..8.5), as does
  // the tempo of 0 microseconds, which is passed over; the end at 12.5 needs measures up to 11.5..13.
  ScorePtr score = MidiScoreImporter::Import(
      FileWith(480,
               {MidiEvent::Tempo(0, 500001), MidiEvent::Tempo(1920, 500000), MidiEvent::TimeSignature(2000, 3, 3, 24, 8),
                MidiEvent::KeySignature(3840, -2, 1), MidiEvent::Tempo(4000, 0), MidiEvent::EndOfTrack(6000)},
               {{0, 480, 60}}),
      0.125f);
  ASSERT_TRUE(score_test::ScoreIsValid(*score));
  const auto& measures = score->AllStaves[0]->Measures;
  ASSERT_EQ(measures.size(), 7u);
  // About 119.99976, which must not be rounded to 120. The comparison allows a few float steps
  // only, and the next line rules out 120 itself.
  EXPECT_FLOAT_EQ(measures[0]->Bpm, 60000000.0f / 500001.0f);
  EXPECT_NE(measures[0]->Bpm, 120.0f);
  EXPECT_EQ(measures[0]->TimeSignature.ToString(), "4/4");
  EXPECT_EQ(measures[1]->Bpm, 120.0f);
  EXPECT_EQ(measures[1]->TimeSignature.ToString(), "3/8");
  // The key at quarter 8 does not reach back: measure 2 ends at quarter 7 and keeps the default
  // key.
  EXPECT_EQ(measures[2]->KeySignature, KeySignature());
  // The key signature falls inside measure 3, yet holds for the whole measure from quarter 7 on.
  EXPECT_EQ(measures[3]->KeySignature, KeySignature(KeySignatureMode::Minor, -2));
  EXPECT_EQ(measures[3]->Bpm, 120.0f);
  EXPECT_EQ(measures[6]->KeySignature, KeySignature(KeySignatureMode::Minor, -2));
  EXPECT_EQ(measures[6]->TimeSignature.ToString(), "3/8");
  EXPECT_EQ(score->Title, "Imported MIDI score");
  EXPECT_EQ(score->Author, "");
}

TEST_F(MidiScoreImporterTest, MeasuresBeforeTheFirstTempoPlayAt120) {
  // No tempo at all; then a tempo of 100 only from the third measure on (tick 3840).
  ScorePtr none = MidiScoreImporter::Import(FileWith(480, {MidiEvent::EndOfTrack(5000)}, {{0, 480, 60}}), 0.125f);
  // Tick 5000 is quarter 10.4, which lies in the third 4/4 measure (8..12), although the note ends
  // at quarter 1.
  ASSERT_EQ(none->AllStaves[0]->Measures.size(), 3u);
  for (const MeasurePtr& measure : none->AllStaves[0]->Measures) EXPECT_EQ(measure->Bpm, 120.0f);
  // Tick 3840 is quarter 8, exactly the start of the third measure, so the tempo event makes the
  // grid reach that far.
  ScorePtr later = MidiScoreImporter::Import(FileWith(480, {MidiEvent::Tempo(3840, 600000)}, {{0, 480, 60}}), 0.125f);
  ASSERT_EQ(later->AllStaves[0]->Measures.size(), 3u);
  EXPECT_EQ(later->AllStaves[0]->Measures[1]->Bpm, 120.0f);
  EXPECT_EQ(later->AllStaves[0]->Measures[2]->Bpm, 100.0f);
}

TEST_F(MidiScoreImporterTest, TempoEventsOfEveryTrackMeetOnOneTickLine) {
  // Track 0 sets 100 at the start; track 2 sets 150 in measure 2 and, in measure 3, 80 after
  // track 0's 90 there: each measure takes its last tempo, whichever track holds it.
  MidiEventCollection file(1, 480);
  file.AddTrack();
  file.AddEvent(0, MidiEvent::Tempo(0, 600000));
  file.AddEvent(0, MidiEvent::Tempo(3840, 666666));
  for (int t = 1; t <= 2; ++t) {
    file.AddTrack();
    file.AddEvent(t, MidiEvent::NoteOn(0, t, 60, 80));
    // Held for 16 quarters, four 4/4 measures, so the score has a last measure without a tempo
    // event of its own.
    file.AddEvent(t, MidiEvent::NoteOff(7680, t, 60, 0));
  }
  file.AddEvent(2, MidiEvent::Tempo(1920, 400000));
  file.AddEvent(2, MidiEvent::Tempo(4000, 750000));
  ScorePtr score = MidiScoreImporter::Import(WrittenAndRead(file), 0.125f);
  ASSERT_TRUE(score_test::ScoreIsValid(*score));
  std::vector<float> bpms;
  for (const MeasurePtr& measure : score->AllStaves[0]->Measures) bpms.push_back(measure->Bpm);
  // Ticks 3840 and 4000 both lie in the third measure, where the later tempo wins: 60000000 /
  // 750000 = 80. The fourth measure carries it on.
  EXPECT_EQ(bpms, (std::vector<float>{100.0f, 150.0f, 80.0f, 80.0f}));
}

TEST_F(MidiScoreImporterTest, TextsAreReadAsUtf8WhenTheyAreElseAsLatin1) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // The choice is made for the text as a whole. In the third case C3 A9 alone would be a valid é,
  // but the lone E9 at the end is no UTF-8, so all bytes are read as Latin-1 and C3 A9 becomes two
  // characters.
  const std::vector<Case> cases = {
      {"Caf\xE9", "Café"},
      {"\xE6\xA2\x81\xE7\xA5\x9D", "梁祝"},
      {"\xC3\xA9t\xE9", "Ã©té"},
      {"plain", "plain"},
  };
  for (const Case& c : cases) {
    MidiEventCollection file(1, 480);
    file.AddTrack();
    file.AddEvent(0, MidiEvent::Text(0, MetaEventType::SequenceTrackName, c.bytes));
    file.AddEvent(0, MidiEvent::Text(0, MetaEventType::Copyright, c.bytes));
    file.AddTrack();
    // The name of the note track goes to the part, while title and author come from track 0.
    file.AddEvent(1, MidiEvent::Text(0, MetaEventType::SequenceTrackName, c.bytes));
    file.AddEvent(1, MidiEvent::NoteOn(0, 1, 60, 80));
    file.AddEvent(1, MidiEvent::NoteOff(480, 1, 60, 0));
    ScorePtr score = MidiScoreImporter::Import(WrittenAndRead(file), 0.125f);
    EXPECT_EQ(score->Title, c.text);
    EXPECT_EQ(score->Author, c.text);
    EXPECT_EQ(score->Parts[0]->Name, c.text);
  }
}

TEST_F(MidiScoreImporterTest, TitleAndAuthorComeFromTheConductorTrack) {
  ScorePtr named = MidiScoreImporter::Import(
      FileWith(480, {MidiEvent::Text(0, MetaEventType::SequenceTrackName, "Song"),
                     MidiEvent::Text(0, MetaEventType::Copyright, "Me")}, {{0, 480, 60}}), 0.125f);
  EXPECT_EQ(named->Title, "Song");
  EXPECT_EQ(named->Author, "Me");
  ScorePtr empty = MidiScoreImporter::Import(
      FileWith(480, {MidiEvent::Text(0, MetaEventType::SequenceTrackName, "")}, {{0, 480, 60}}), 0.125f);
  // An empty track name counts as a title. The default title is for files whose conductor track
  // has no name at all, as in the grid test above.
  EXPECT_EQ(empty->Title, "");
}

TEST_F(MidiScoreImporterTest, ConductorValuesTheGridCannotTakeFail) {
  // The time signature takes the denominator as a power of two, so 9 means 512. With 1920 ticks to
  // a 4/4 measure, tick 19,200,000 is the barline after measure 10,000: an event on it or past it
  // would open measure 10,001.
  const std::vector<std::pair<const char*, MidiEvent>> cases = {
      {"numerator 0", MidiEvent::TimeSignature(0, 0, 2, 24, 8)},
      {"denominator 2^9", MidiEvent::TimeSignature(0, 4, 9, 24, 8)},
      {"8 sharps", MidiEvent::KeySignature(0, 8, 0)},
      {"10,001 measures", MidiEvent::EndOfTrack(480LL * 4 * 10000 + 1)},
      {"a meta event past 10,000 measures", MidiEvent::Text(480LL * 4 * 10000, MetaEventType::TextEvent, "x")},
  };
  for (const auto& [name, event] : cases) {
    EXPECT_THROW((void)MidiScoreImporter::Import(FileWith(480, {event}, {{0, 480, 60}}), 0.125f), MidiImportException)
        << name;
  }
  // An end-of-track on a barline opens the measure after it, as every conductor event does.
  ScorePtr longest = MidiScoreImporter::Import(FileWith(480, {MidiEvent::EndOfTrack(480LL * 4 * 10000 - 1)}, {}), 0.125f);
  EXPECT_EQ(longest->AllStaves[0]->Measures.size(), 10000u);
}

TEST_F(MidiScoreImporterTest, ManyEmptyTracksOverALongGridFail) {
  MidiEventCollection file(1, 480);
  // Tick 480 * 4 * 9999 starts the 10,000th measure, a grid length that is allowed by itself. It
  // is the 200 tracks without notes that make the import fail, as they would need 200 * 10,000
  // measures.
  for (int t = 0; t < 200; ++t) file.AddEvent(file.AddTrack(), MidiEvent::Text(480LL * 4 * 9999, MetaEventType::TextEvent, "x"));
  EXPECT_THROW((void)MidiScoreImporter::Import(WrittenAndRead(file), 0.125f), MidiImportException);
}

TEST_F(MidiScoreImporterTest, APartGetsAtMost16Staves) {
  // Track 1 holds a note; the empty tracks after it share one part, one staff each.
  auto file = [](int emptyTracks) {
    MidiEventCollection f(1, 480);
    f.AddEvent(f.AddTrack(), MidiEvent::Text(0, MetaEventType::SequenceTrackName, "Song"));
    const int notes = f.AddTrack();
    f.AddEvent(notes, MidiEvent::NoteOn(0, 1, 60, 80));
    f.AddEvent(notes, MidiEvent::NoteOff(480, 1, 60, 0));
    // The text event makes it a track with content but no notes.
    for (int t = 0; t < emptyTracks; ++t) f.AddEvent(f.AddTrack(), MidiEvent::Text(0, MetaEventType::TextEvent, "x"));
    return WrittenAndRead(std::move(f));
  };
  ScorePtr sixteen = MidiScoreImporter::Import(file(MidiScoreImporter::MaxStavesPerPart), 0.125f);
  ASSERT_EQ(sixteen->Parts.size(), 2u);
  // The literal 16 pins the value of MaxStavesPerPart, which the calls around it use by name.
  EXPECT_EQ(sixteen->Parts[1]->Staves.size(), 16u);
  EXPECT_THROW((void)MidiScoreImporter::Import(file(MidiScoreImporter::MaxStavesPerPart + 1), 0.125f), MidiImportException);
  EXPECT_THROW((void)MidiScoreImporter::Import(file(2000), 0.125f), MidiImportException);
}

TEST_F(MidiScoreImporterTest, TemposComeIntoTheTempoDialogsRange) {
  struct Case {
    int64_t microseconds;
    // 60000000 divided by the microseconds, held to at most 500: 100000 would be 600 and is cut,
    // 120000 is exactly 500, and 125000 gives 480 unchanged. 16777215 is the largest value three
    // bytes hold, about 3.58, and is not raised.
    float bpm;
  } cases[] = {{1, 500.0f}, {100000, 500.0f}, {120000, 500.0f}, {125000, 480.0f}, {16777215, 60000000.0f / 16777215.0f}};
  for (const auto& c : cases) {
    ScorePtr score = MidiScoreImporter::Import(FileWith(480, {MidiEvent::Tempo(0, c.microseconds)}, {{0, 480, 60}}), 0.125f);
    EXPECT_FLOAT_EQ(score->AllStaves[0]->Measures[0]->Bpm, c.bpm) << c.microseconds;
  }
}

TEST_F(MidiScoreImporterTest, AFormatZeroFileOnTwoChannelsGivesTwoParts) {
  for (const bool drumProgram : {false, true}) {
    MidiEventCollection file(0, 480);
    file.AddTrack();
    file.AddEvent(0, MidiEvent::Text(0, MetaEventType::SequenceTrackName, "Song"));
    // Both rounds have notes on channel 10. Only with a program change on that channel does the
    // part become drums; without one it gets the piano.
    if (drumProgram) file.AddEvent(0, MidiEvent::ProgramChange(0, 10, 0));
    file.AddEvent(0, MidiEvent::ProgramChange(0, 1, 24));
    file.AddEvent(0, MidiEvent::NoteOn(0, 1, 60, 80));
    file.AddEvent(0, MidiEvent::NoteOn(0, 10, 36, 80));
    file.AddEvent(0, MidiEvent::NoteOff(480, 1, 60, 0));
    file.AddEvent(0, MidiEvent::NoteOff(480, 10, 36, 0));
    ScorePtr score = MidiScoreImporter::Import(WrittenAndRead(file), 0.125f);
    ASSERT_TRUE(score_test::ScoreIsValid(*score));
    EXPECT_EQ(score->Title, "Song");
    ASSERT_EQ(score->Parts.size(), 2u);
    EXPECT_EQ(score->Parts[0]->Instrument, PartInstrumentType::AcousticGuitarNylon);
    // The name of the single track became the title, so the part is named after its instrument.
    EXPECT_EQ(score->Parts[0]->Name, "Acoustic Guitar (Nylon)");
    EXPECT_EQ(score->Parts[1]->Instrument,
              drumProgram ? PartInstrumentType::Drums : PartInstrumentType::AcousticGrandPiano);
    EXPECT_EQ(*score->AllStaves[1]->Measures[0]->Notes[0]->Pitch, P(36));
  }
}

TEST_F(MidiScoreImporterTest, AFormatTwoFileIsReadFromItsFirstTrackOn) {
  MidiEventCollection file(2, 480);
  for (int t = 0; t < 2; ++t) {
    file.AddTrack();
    file.AddEvent(t, MidiEvent::TimeSignature(0, 3, 2, 24, 8));
    file.AddEvent(t, MidiEvent::NoteOn(0, 1 + t, 60 + t, 80));
    // 1440 ticks are three quarters, so each note fills one 3/4 measure. Both tracks hold notes,
    // so track 0 has to give a staff as well as the time signature.
    file.AddEvent(t, MidiEvent::NoteOff(1440, 1 + t, 60 + t, 0));
  }
  ScorePtr score = MidiScoreImporter::Import(WrittenAndRead(file), 0.125f);
  ASSERT_TRUE(score_test::ScoreIsValid(*score));
  ASSERT_EQ(score->AllStaves.size(), 2u);
  EXPECT_EQ(score->AllStaves[0]->Measures[0]->TimeSignature.ToString(), "3/4");
  EXPECT_EQ(*score->AllStaves[0]->Measures[0]->Notes[0]->Pitch, P(60));
  EXPECT_EQ(*score->AllStaves[1]->Measures[0]->Notes[0]->Pitch, P(61));
}

TEST_F(MidiScoreImporterTest, SharpsBecomeFlatsInFlatKeysOnSingleNotes) {
  // F major: A-sharp alone becomes B-flat, inside a chord it stays; a B-flat tied from a chord
  // keeps the chord's spelling so the tie holds.
  ScorePtr score = MidiScoreImporter::Import(
      FileWith(480, {MidiEvent::KeySignature(0, -1, 0)},
               {{0, 480, 70}, {480, 480, 70}, {480, 480, 74}, {960, 960, 70}, {960, 480, 74}}),
      0.125f);
  ASSERT_TRUE(score_test::ScoreIsValid(*score));
  const Measure& measure = *score->AllStaves[0]->Measures[0];
  EXPECT_EQ(*measure[0]->Pitch, Pitch(4, 6, -1));
  // Index 1 is the lower note of the chord, 70, since 74 comes first.
  EXPECT_EQ(*measure[1]->ChordNotes[1]->Pitch, Pitch(4, 5, 1));
  EXPECT_EQ(*measure[2]->ChordNotes[1]->Pitch, Pitch(4, 5, 1));
  EXPECT_TRUE(measure[2]->ChordNotes[1]->IsStartOfTie);
  // 70 sounds alone once 74 ends at tick 1440, and as a single note it would turn into B-flat. It
  // is the end of the tie from the chord's A-sharp, so it keeps that spelling.
  EXPECT_EQ(*measure[3]->Pitch, Pitch(4, 5, 1));
}

TEST_F(MidiScoreImporterTest, ShortRestsAreMergedIntoTheirNeighbours) {
  // Rests of 1/16 quarter: between two notes (into the note before) and at the start of the second
  // measure (into the note after).
  ScorePtr score =
      MidiScoreImporter::Import(FileWith(480, {}, {{0, 960, 60}, {990, 930, 62}, {1950, 1890, 64}}), 0.125f);
  ASSERT_TRUE(score_test::ScoreIsValid(*score));
  auto hasRest = [](const Measure& measure) {
    return std::any_of(measure.Notes.begin(), measure.Notes.end(), [](const NotePtr& n) { return n->IsRest; });
  };
  const Measure& first = *score->AllStaves[0]->Measures[0];
  const Measure& second = *score->AllStaves[0]->Measures[1];
  EXPECT_FALSE(hasRest(first));
  EXPECT_FALSE(hasRest(second));
  // The note of 960 ticks takes in the 30 ticks up to the next note-on at 990: 990 / 480 = 2.0625
  // quarters.
  EXPECT_EQ(first[0]->Length.Value, 2.0625f);
  EXPECT_EQ(*first[0]->Pitch, P(60));
  // Note 64 starts at tick 1950, 30 ticks after the barline at 1920. No note of this measure
  // stands before that rest, so the note after it takes it in and becomes the first entry.
  EXPECT_EQ(*second[0]->Pitch, P(64));
}

}  // namespace
