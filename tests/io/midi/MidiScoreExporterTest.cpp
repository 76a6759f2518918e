/*
 * Checks the score exporter by exporting small scores and looking at the result as the file reader
 * sees it: WrittenAndRead prepares, writes and reads back the collection, so note lengths come
 * from the reader's pairing of note-ons and note-offs. Track 0 is the conductor and the staves
 * follow from track 1 on. The helpers boil tracks down to plain tuples, names or channels, to be
 * compared with lists worked out at 960 ticks per quarter, 3840 per 4/4 measure. Cases that must
 * fail call the exporter directly or go through the file export.
 */
#include <gtest/gtest.h>

#include <map>

#include "io/common/ExportFailedException.h"
#include "io/common/ScoreFileExport.h"
#include "io/midi/MidiExportException.h"
#include "io/midi/MidiFiles.h"
#include "io/midi/MidiScoreExporter.h"
#include "io/midi/MidiValueException.h"
#include "MidiScoreFixtures.h"
#include "score/support/ScopedModelText.h"
#include "support/TempDir.h"

using namespace melodeck;
using namespace midi_test;

namespace {

using Type = PartInstrumentType;

// Conductor events as (tick, meta type, value): tempo microseconds, numerator, fifths.
std::vector<std::tuple<int64_t, int, int64_t>> ConductorChanges(const MidiEventCollection& file) {
  std::vector<std::tuple<int64_t, int, int64_t>> changes;
  for (const MidiEvent& e : file[0]) {
    if (e.IsMeta(MetaEventType::SetTempo)) changes.emplace_back(e.AbsoluteTime, 0x51, e.MicrosecondsPerQuarterNote());
    if (e.IsMeta(MetaEventType::TimeSignature)) changes.emplace_back(e.AbsoluteTime, 0x58, e.Numerator());
    if (e.IsMeta(MetaEventType::KeySignature)) changes.emplace_back(e.AbsoluteTime, 0x59, e.SharpsFlats());
  }
  return changes;
}

std::string TrackName(const std::vector<MidiEvent>& track) {
  for (const MidiEvent& e : track) {
    if (e.IsMeta(MetaEventType::SequenceTrackName)) return std::string(e.Data.begin(), e.Data.end());
  }
  // Not the empty string, so that a missing name can be told from an empty one.
  return "(none)";
}

int ChannelOf(const std::vector<MidiEvent>& track) {
  for (const MidiEvent& e : track) {
    if (e.IsProgramChange()) return e.GetChannel();
  }
  // Channels run from 1 to 16, so 0 stands for a track without a program change.
  return 0;
}

int PortOf(const std::vector<MidiEvent>& track) {
  for (const MidiEvent& e : track) {
    if (e.IsMeta(MetaEventType::MidiPort)) return e.Data.at(0);
  }
  // Port 0 is a real port, hence -1 for none.
  return -1;
}

// One whole note per measure, its pitch naming the measure (A = 60, B = 61, ...); codes as
// "[" repeat start, "]" repeat end, a digit the ending number.
StaffPtr LetteredMeasures(const std::vector<std::string>& codes) {
  std::vector<MeasurePtr> measures;
  for (size_t i = 0; i < codes.size(); ++i) {
    auto measure = Bar({N(4, 60 + static_cast<int>(i))});
    for (char c : codes[i]) {
      if (c == '[') measure->HasRepeatStart = true;
      if (c == ']') measure->HasRepeatEnd = true;
      if (c >= '1' && c <= '9') measure->RepeatEndingNumber = c - '0';
    }
    measures.push_back(measure);
  }
  return StaffOf(measures);
}

std::string PlayedLetters(const MidiEventCollection& file) {
  std::string letters;
  // Only track 1 is read, so the melody has to be in the first staff. Note number 62 gives 'A' + 2
  // = 'C'.
  for (const auto& [start, length, number] : Notes(file[1])) letters += static_cast<char>('A' + number - 60);
  return letters;
}

TEST(MidiScoreExporterTest, AnEmptyScoreHasOnlyTheConductorTitleAndCopyright) {
  Score score;
  const MidiEventCollection file = WrittenAndRead(MidiScoreExporter::Export(score));
  ASSERT_EQ(file.Tracks(), 1);
  ASSERT_EQ(file[0].size(), 3u);
  EXPECT_TRUE(file[0][0].IsMeta(MetaEventType::SequenceTrackName));
  EXPECT_TRUE(file[0][0].Data.empty());
  EXPECT_TRUE(file[0][1].IsMeta(MetaEventType::Copyright));
  EXPECT_TRUE(file[0][1].Data.empty());
}

TEST(MidiScoreExporterTest, RepeatsArePlayedOutAsPlaybackPlaysThem) {
  // With "[", "1", "1]", "2" the first pass plays A B C; the second plays A, passes over both
  // measures of ending 1 and goes on with D, hence ABCAD. With "[]", "[", "]" the second repeat
  // goes back to its own start, not to the first measure.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"[", "]", ""}, "ABABC"},
      {{"[", "1]", "2", ""}, "ABACD"},
      {{"[", "1", "1]", "2"}, "ABCAD"},
      {{"[]", "[", "]"}, "AABCBC"},
      {{"", "[", "]", ""}, "ABCBCD"},
      // A closing repeat with no repeat start goes back to the first measure.
      {{"", "]", ""}, "ABABC"},
      {{"", "1]", "2"}, "ABAC"},
      {{"]", "[", "]"}, "AABCBC"},
  };
  for (const auto& [codes, played] : cases) {
    auto score = ScoreOf({PartOf("", Type::AcousticGrandPiano, {LetteredMeasures(codes)})});
    EXPECT_EQ(PlayedLetters(WrittenAndRead(MidiScoreExporter::Export(*score))), played) << played;
  }
}

TEST(MidiScoreExporterTest, TempoTimeAndKeyChangesAreComparedWithTheMeasurePlayedBefore) {
  // |: A(100) | 1. B(120, 3/4, 2 sharps) :| 2. C(120, 3/4, 2 sharps) |: the second ending follows A.
  auto a = Bar({N(4, 60)}, 100);
  auto b = Bar({N(3, 62)}, 120, TimeSignature(3, 4));
  b->KeySignature = KeySignature(KeySignatureMode::Major, 2);
  // Copied before b gets its repeat marks, so c has the same tempo, time and key but does not
  // close a repeat.
  auto c = Measure::Copy(*b);
  a->HasRepeatStart = true;
  b->RepeatEndingNumber = 1;
  b->HasRepeatEnd = true;
  c->RepeatEndingNumber = 2;
  auto score = ScoreOf({PartOf("", Type::AcousticGrandPiano, {StaffOf({a, b, c})})});
  const MidiEventCollection file = WrittenAndRead(MidiScoreExporter::Export(*score));
  // A lasts 3840 ticks and B 2880, so the second A starts at 6720 and C at 10560. C equals the
  // measure written before it, yet its events are needed, because the measure played before it is
  // A with 100 (60000000 / 100 = 600000), 4/4 and no sharps.
  const std::vector<std::tuple<int64_t, int, int64_t>> expected = {
      {0, 0x51, 600000},    {0, 0x58, 4},      {0, 0x59, 0},      {3840, 0x51, 500000}, {3840, 0x58, 3},
      {3840, 0x59, 2},      {6720, 0x51, 600000}, {6720, 0x58, 4}, {6720, 0x59, 0},      {10560, 0x51, 500000},
      {10560, 0x58, 3},     {10560, 0x59, 2}};
  EXPECT_EQ(ConductorChanges(file), expected);
}

TEST(MidiScoreExporterTest, ATempoChangeOfATwoStaffScoreIsWrittenOncePerStaff) {
  auto staff = [] { return StaffOf({Bar({N(4, 60)}), Bar({N(4, 60)}), Bar({N(4, 60)}, 90)}); };
  auto score = ScoreOf({PartOf("Piano", Type::AcousticGrandPiano, {staff(), staff()})});
  const MidiEventCollection file = WrittenAndRead(MidiScoreExporter::Export(*score));
  std::vector<std::pair<int64_t, int64_t>> tempi;
  for (const auto& [tick, type, value] : ConductorChanges(file)) {
    if (type == 0x51) tempi.emplace_back(tick, value);
  }
  // Both staves contribute the same event at the same tick. Measure 2 keeps 120 and adds nothing.
  // The change at 2 * 3840 = 7680 is 60000000 / 90 = 666666.67, cut to 666666.
  const std::vector<std::pair<int64_t, int64_t>> expected = {{0, 500000}, {0, 500000}, {7680, 666666}, {7680, 666666}};
  EXPECT_EQ(tempi, expected);
  EXPECT_EQ(TrackName(file[1]), "Piano");
  EXPECT_EQ(TrackName(file[2]), "(none)");
  EXPECT_EQ(ChannelOf(file[2]), 1);
}

TEST(MidiScoreExporterTest, TiesAreJoinedIntoOneNote) {
  // Two tied quarters; a chord of three tied to another chord; a tie over a rest-free barline.
  auto score = ScoreOf({PartOf("", Type::AcousticGrandPiano,
                               {StaffOf({Bar({Tie(N(1, 60), true, false), Tie(N(1, 60), false, true),
                                              Tie(score_test::MakeChord(1, {P(67), P(64), P(60)}), true, false),
                                              Tie(score_test::MakeChord(1, {P(67), P(64), P(60)}), false, true)}),
                                         Bar({N(2, 62), Tie(N(2, 65), true, false)}),
                                         Bar({Tie(N(1, 65), false, true), N(3, 65)})})})});
  // A chord is joined pitch by pitch, so its three notes last 960 + 960 each. The last 65 has no
  // tie and must start anew at 8640, where the joined one ends: 5760 + 1920 + 960.
  const std::vector<Sounding> expected = {{0, 1920, 60},    {1920, 1920, 67}, {1920, 1920, 64}, {1920, 1920, 60},
                                          {3840, 1920, 62}, {5760, 2880, 65}, {8640, 2880, 65}};
  EXPECT_EQ(Notes(WrittenAndRead(MidiScoreExporter::Export(*score))[1]), expected);
}

TEST(MidiScoreExporterTest, ATieIntoASkippedFirstEndingEndsOnTheLastNotePlayed) {
  // |: A tied into 1. B :| 2. C, and a later tie on the same pitch in C.
  auto a = Bar({N(3, 62), Tie(N(1, 60), true, false)});
  auto b = Bar({Tie(N(1, 60), false, true), N(3, 64)});
  auto c = Bar({Tie(N(2, 60), true, false), Tie(N(2, 60), false, true)});
  a->HasRepeatStart = true;
  b->RepeatEndingNumber = 1;
  b->HasRepeatEnd = true;
  c->RepeatEndingNumber = 2;
  auto score = ScoreOf({PartOf("", Type::AcousticGrandPiano, {StaffOf({a, b, c})})});
  // First pass: 60 runs from 2880 through the tie into B, 960 + 960. Second pass: B is skipped, so
  // the 60 at 10560 ends after its own 960 ticks, and the tie in C makes a separate note of 1920 +
  // 1920 instead of stretching the old one.
  const std::vector<Sounding> expected = {{0, 2880, 62},    {2880, 1920, 60}, {4800, 2880, 64}, {7680, 2880, 62},
                                          {10560, 960, 60}, {11520, 3840, 60}};
  EXPECT_EQ(Notes(WrittenAndRead(MidiScoreExporter::Export(*score))[1]), expected);
}

TEST(MidiScoreExporterTest, ATieIntoARepeatStartSoundsAgainOnTheSecondPass) {
  auto pickup = Bar({N(3, 62), Tie(N(1, 60), true, false)});
  auto a = Bar({Tie(N(1, 60), false, true), N(3, 64)});
  a->HasRepeatStart = true;
  a->HasRepeatEnd = true;
  auto score = ScoreOf({PartOf("", Type::AcousticGrandPiano, {StaffOf({pickup, a})})});
  // The second pass reaches the tied 60 from the end of the repeated measure, not from the pickup,
  // so there is no note to extend; it sounds as a note of its own, 960 ticks from 7680.
  const std::vector<Sounding> expected = {{0, 2880, 62}, {2880, 1920, 60}, {4800, 2880, 64}, {7680, 960, 60},
                                          {8640, 2880, 64}};
  EXPECT_EQ(Notes(WrittenAndRead(MidiScoreExporter::Export(*score))[1]), expected);
}

TEST(MidiScoreExporterTest, ATieEndWithoutItsStartFailsTheExport) {
  // The note written before is an untied 62, so no order of playing leads a tie into this 60.
  // Unlike a tie broken by a repeat, this is an error in the score itself.
  auto score = ScoreOf({PartOf("", Type::AcousticGrandPiano, {StaffOf({Bar({N(3, 62), Tie(N(1, 60), false, true)})})})});
  EXPECT_THROW((void)MidiScoreExporter::Export(*score), MidiExportException);
}

TEST(MidiScoreExporterTest, ANoteOutsideTheMidiRangeFailsNamingTheNoteItsMeasureAndTheRange) {
  const score_test::ScopedModelText texts{
      {"msg-error-midi-note-range", "The note {0} in measure {1} lies outside the MIDI range from {2} to {3}."},
      {"msg-export-failed", "The export failed."},
      {"msg-error-write-file", "The file could not be written."}};
  const testing_support::TempDir dir;
  // 127 is G9, so 128 is G#9 and 139, an octave above 127, is G10; 0 is C-1, so -1 is B-2.
  struct Case {
    int noteNumber;
    std::string name;
  } cases[] = {{128, "G#9"}, {139, "G10"}, {-1, "B-2"}};
  for (const Case& c : cases) {
    // Notes 127 and 0 are the limits and pass; only the last note, in the second measure, is
    // refused.
    auto score = ScoreOf({PartOf("", Type::AcousticGrandPiano,
                                 {StaffOf({Bar({N(4, 127)}), Bar({N(2, 0), N(2, c.noteNumber)})})})});
    const std::string expected = "The note " + c.name + " in measure 2 lies outside the MIDI range from C-1 to G9. "
                                 "The export failed.";
    try {
      // The file export puts the exporter's message in front of its general one and throws
      // ExportFailedException.
      ScoreFileExport::Export(*score, FileSystemPathWrapper((dir.path() / "Song.mid").string()), MidiFiles::Writers());
      ADD_FAILURE() << c.name << " was written";
    } catch (const ExportFailedException& e) {
      EXPECT_EQ(std::string(e.what()), expected);
    }
  }
}

TEST(MidiScoreExporterTest, ASeptupletOfSixteenthsGivesSevenNotesOf137Ticks) {
  std::vector<NotePtr> notes;
  for (int i = 0; i < 7; ++i) {
    auto note = N(0.25f * 4 / 7, 60 + i);
    note->Length = Length(0.25f * 4 / 7, LengthType::Sixteenth, false, TimeModification(4, 7));
    notes.push_back(note);
  }
  notes.push_back(N(3, 72));
  auto score = ScoreOf({PartOf("", Type::AcousticGrandPiano, {StaffOf({Bar(notes), Bar({N(4, 74)}, 90)})})});
  const MidiEventCollection file = WrittenAndRead(MidiScoreExporter::Export(*score));
  const auto played = Notes(file[1]);
  ASSERT_EQ(played.size(), 9u);
  for (int i = 0; i < 7; ++i) {
    // 960 / 7 = 137.14, rounded to 137. Seven of them make 959, one tick short of the quarter.
    EXPECT_EQ(played[static_cast<size_t>(i)], Sounding(137 * i, 137, 60 + i));
  }
  // Inside the measure the time is the sum of the rounded lengths; the next measure starts on its
  // barline, with its tempo change.
  EXPECT_EQ(played[7], Sounding(959, 2880, 72));
  // Carried over from the note before, this start would be 959 + 2880 = 3839.
  EXPECT_EQ(played[8], Sounding(3840, 3840, 74));
  EXPECT_EQ(std::get<0>(ConductorChanges(file).back()), 3840);
}

TEST(MidiScoreExporterTest, PartsGetChannelsAroundTheDrumChannelAndPortsAfterSixteen) {
  std::vector<PartPtr> parts;
  for (int i = 0; i < 17; ++i) {
    parts.push_back(PartOf("p" + std::to_string(i), i == 3 ? Type::Drums : Type::Violin, {StaffOf({Bar({N(4, 60)})})}));
  }
  auto score = ScoreOf(parts);
  const MidiEventCollection file = WrittenAndRead(MidiScoreExporter::Export(*score));
  std::vector<std::pair<int, int>> channels;
  for (int t = 1; t < file.Tracks(); ++t) channels.emplace_back(ChannelOf(file[t]), PortOf(file[t]));
  // Channels rise in part order: the drums in fourth place take 10 and the next part goes on from
  // 11, so 4 to 9 stay unused on port 0. After 16 the count starts again at 1 on port 1.
  const std::vector<std::pair<int, int>> expected = {{1, 0},  {2, 0},  {3, 0},  {10, 0}, {11, 0}, {12, 0},
                                                     {13, 0}, {14, 0}, {15, 0}, {16, 0}, {1, 1},  {2, 1},
                                                     {3, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 1}};
  EXPECT_EQ(channels, expected);

  std::vector<PartPtr> melodic;
  for (int i = 0; i < 16; ++i) melodic.push_back(PartOf("", Type::Flute, {StaffOf({Bar({N(4, 60)})})}));
  const MidiEventCollection sixteen = WrittenAndRead(MidiScoreExporter::Export(*ScoreOf(melodic)));
  EXPECT_EQ(ChannelOf(sixteen[9]), 9);
  // With no drums the tenth part still skips channel 10, so a port holds 15 melodic parts and the
  // sixteenth moves to port 1.
  EXPECT_EQ(ChannelOf(sixteen[10]), 11);
  EXPECT_EQ(ChannelOf(sixteen[16]), 1);
  EXPECT_EQ(PortOf(sixteen[16]), 1);
  EXPECT_EQ(TrackName(sixteen[16]), "P1");
}

TEST(MidiScoreExporterTest, ProgramsNamesAndTextsAreWrittenAsUtf8) {
  auto staff = [] { return StaffOf({Bar({N(4, 60)})}); };
  auto score = ScoreOf({PartOf("钢琴", Type::Violin, {staff()}), PartOf("Flöte", Type::Flute, {staff()}),
                        PartOf("a钢琴b琴c", Type::Drums, {staff()}), PartOf("  ", Type::SolfegeVoice, {staff()})});
  score->Title = "Ode «Freude» 欢乐颂";
  score->Author = "我";
  const MidiEventCollection file = WrittenAndRead(MidiScoreExporter::Export(*score));
  EXPECT_EQ(TrackName(file[0]), "Ode «Freude» 欢乐颂");
  EXPECT_EQ(std::string(file[0][1].Data.begin(), file[0][1].Data.end()), "我");
  EXPECT_EQ(TrackName(file[1]), "钢琴");
  EXPECT_EQ(TrackName(file[2]), "Flöte");
  EXPECT_EQ(TrackName(file[3]), "a钢琴b琴c");
  // A name of spaces counts as none and becomes "P" with the channel. The drums took 10, so this
  // part is on 11.
  EXPECT_EQ(TrackName(file[4]), "P11");
  std::vector<int> programs;
  for (int t = 1; t < file.Tracks(); ++t) {
    for (const MidiEvent& e : file[t]) {
      if (e.IsProgramChange()) programs.push_back(e.Program());
    }
  }
  // For violin and flute the enum value is the program number; drums and the solfège voice are
  // written as 0.
  EXPECT_EQ(programs, (std::vector<int>{static_cast<int>(Type::Violin), static_cast<int>(Type::Flute), 0, 0}));
}

TEST(MidiScoreExporterTest, HiddenAndMutedPartsAreWrittenAndTheScoreStaysAsItWas) {
  auto score = ScoreOf({PartOf("a", Type::Cello, {StaffOf({Bar({Tie(N(2, 48), true, false), Tie(N(2, 48), false, true)})})}),
                        PartOf("b", Type::Drums, {StaffOf({Bar({N(4, 36)})})})});
  score->Parts[0]->IsVisible = false;
  score->Parts[1]->IsUnmuted = false;
  // Taken after the flags are set, so it is the very state handed to the exporter. Ties and
  // repeats must be worked out without touching the caller's score.
  const Score before(*score);
  const MidiEventCollection file = WrittenAndRead(MidiScoreExporter::Export(*score));
  EXPECT_EQ(Notes(file[1]).size(), 1u);
  EXPECT_EQ(Notes(file[2]).size(), 1u);
  EXPECT_TRUE(*score == before);
  EXPECT_EQ(score->Parts[1]->Instrument, Type::Drums);
  EXPECT_FALSE(score->Parts[0]->IsVisible);
}

TEST(MidiScoreExporterTest, TempoAndTimeSignatureLimits) {
  // The tempo is 60000000 / bpm, cut to a whole number (7 gives 8571428.57) and held to 0xFFFFFF =
  // 16777215, the most three bytes can store: 3.5 would need 17142857, while 4 still fits with
  // 15000000.
  const std::vector<std::pair<float, int64_t>> tempi = {
      {120, 500000}, {0.5f, 0xFFFFFF}, {3.5f, 0xFFFFFF}, {4, 15000000}, {7, 8571428}, {400, 150000}};
  for (const auto& [bpm, microseconds] : tempi) EXPECT_EQ(MidiScoreExporter::MicrosecondsPerQuarterNote(bpm), microseconds) << bpm;
  EXPECT_THROW((void)MidiScoreExporter::MicrosecondsPerQuarterNote(0), MidiValueException);
  EXPECT_THROW((void)MidiScoreExporter::MicrosecondsPerQuarterNote(-60), MidiValueException);

  auto slow = ScoreOf({PartOf("", Type::AcousticGrandPiano, {StaffOf({Bar({N(4, 60)}, 0)})})});
  EXPECT_THROW((void)MidiScoreExporter::Export(*slow), MidiValueException);
  // The numerator is stored in one byte, so 256 is refused and 255 is the last that works.
  auto wide = ScoreOf({PartOf("", Type::AcousticGrandPiano, {StaffOf({Bar({N(256, 60)}, 120, TimeSignature(256, 4))})})});
  EXPECT_THROW((void)MidiScoreExporter::Export(*wide), MidiValueException);
  auto widest = ScoreOf({PartOf("", Type::AcousticGrandPiano, {StaffOf({Bar({N(255, 60)}, 120, TimeSignature(255, 4))})})});
  EXPECT_NO_THROW((void)MidiScoreExporter::Export(*widest));
}

TEST(MidiScoreExporterTest, TicksAreRoundedToTheNearest) {
  // A quarter is 960 ticks; 3/7 of it is 411.43 and gives 411.
  const std::vector<std::pair<float, int64_t>> cases = {{1, 960}, {0.25f, 240}, {1.0f / 3, 320}, {4.0f / 7 / 4, 137},
                                                        {2.0f / 3, 640}, {1.0f / 5, 192}, {1.0f / 7 * 3, 411}};
  for (const auto& [value, ticks] : cases) EXPECT_EQ(MidiScoreExporter::GetTicks(value), ticks) << value;
}

}  // namespace
