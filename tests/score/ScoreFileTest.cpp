/*
 * Tests reading and writing the binary score format, in memory and on disk. Most tests begin with
 * bytes encoded by hand, so a mistake shared by reader and writer cannot hide. Those bytes are
 * loaded, resaved, cut short or damaged at known offsets, and a bad value must end in
 * ScoreFileException, whether it is met on reading or on writing. The last tests save to a
 * temporary folder and check that a failed save leaves the old content in place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <cmath>

#include "engine/io/FileSystem.h"
#include "score/SaveLoad.h"
#include "score/ScoreFile.h"
#include "score/ScoreFileException.h"
#include "support/ScoreBuilders.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/TempDir.h"

using namespace melodeck;
using Bytes = std::vector<uint8_t>;

namespace {

// Hand encoding of the file's values, independent of the writer under test.
struct Fixture {
  Bytes b;
  Fixture& i(int32_t v) {
    // Integers take four bytes, lowest first: 13113 is 0x3339 and becomes 39 33 00 00.
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
    return *this;
  }
  Fixture& f(float v) {
    int32_t raw;
    // Copies the bit pattern, so the float is stored exactly and in the same byte order as an
    // integer.
    std::memcpy(&raw, &v, 4);
    return i(raw);
  }
  Fixture& t(bool v) {
    b.push_back(v ? 1 : 0);
    return *this;
  }
  Fixture& s(const std::string& v) {
    // String lengths are stored seven bits to a byte, with the high bit meaning that more follow.
    // A single byte therefore holds at most 127, and v.size() counts UTF-8 bytes, not characters.
    b.push_back(static_cast<uint8_t>(v.size()));  // short strings only
    b.insert(b.end(), v.begin(), v.end());
    return *this;
  }
  Fixture& raw(std::initializer_list<uint8_t> bytes) {
    b.insert(b.end(), bytes);
    return *this;
  }
  // A measure record of 4/4, C major, tempo 100, with `notes` entries following.
  Fixture& measure(int clef, int notes) { return i(clef).i(0).i(0).i(0).i(4).i(4).f(100.0f).t(false).t(false).i(0).i(notes); }
  // A whole rest entry with no chord notes.
  Fixture& wholeRest() { return f(4.0f).i(8).t(false).t(false).t(false).t(true).t(false).t(false).t(false).t(false).i(0); }
};

// The piano score of two one-measure staves (treble above, bass below) with whole rests.
Bytes PianoFixture(int version = 13113) {
  Fixture x;
  x.i(version).s("Song").s("Me").s("#52b747").i(1).s("Piano");
  // These four fields are the abbreviation, the instrument, and the visible and unmuted flags.
  // Versions up to 12999 go straight from the part's name to its staff count.
  if (version > 12999) x.s("Pno.").i(0).t(true).t(true);
  x.i(2);
  x.i(1).measure(1, 1).wholeRest();
  x.i(1).measure(3, 1).wholeRest();
  return x.b;
}

ScorePtr Load(const Bytes& bytes) {
  ScoreFileReader reader(bytes);
  return ScoreFile::Load(reader);
}

Bytes Save(const Score& score) {
  ScoreFileWriter writer;
  ScoreFile::Save(writer, score);
  return writer.Bytes();
}

TEST(ScoreFileTest, HandMadeFixtureLoadsAndResavesIdentically) {
  const Bytes bytes = PianoFixture();
  auto score = Load(bytes);
  EXPECT_EQ(score->ProgramVersion, 13113);
  EXPECT_EQ(score->Title, "Song");
  EXPECT_EQ(score->Author, "Me");
  EXPECT_EQ(score->HexColor, "#52b747");
  ASSERT_EQ(score->Parts.size(), 1u);
  const Part& part = *score->Parts[0];
  EXPECT_EQ(part.Name, "Piano");
  EXPECT_EQ(part.AbbreviatedName, "Pno.");
  EXPECT_EQ(part.Instrument, PartInstrumentType::AcousticGrandPiano);
  ASSERT_EQ(score->AllStaves.size(), 2u);
  const Measure& bass = *score->AllStaves[1]->Measures[0];
  EXPECT_EQ(bass.Clef.ClefType, ClefType::Bass);
  EXPECT_EQ(bass.TimeSignature.BeatValue, 1.0f);
  EXPECT_EQ(bass.Bpm, 100.0f);
  ASSERT_EQ(bass.Notes.size(), 1u);
  EXPECT_TRUE(bass.Notes[0]->IsRest);
  EXPECT_EQ(bass.Notes[0]->Length.Type, LengthType::Whole);
  EXPECT_FALSE(bass.Notes[0]->Pitch.has_value());
  EXPECT_TRUE(bass.Notes[0]->ChordNotes.empty());
  // Byte equality also covers what is not checked one by one above: field order, widths and flags.
  EXPECT_EQ(Save(*score), bytes);
}

TEST(ScoreFileTest, OldVersionHasNoPartFields) {
  auto score = Load(PianoFixture(12999));
  EXPECT_EQ(score->ProgramVersion, 12999);
  const Part& part = *score->Parts[0];
  EXPECT_EQ(part.Name, "Piano");
  // Fields the old layout lacks take defaults: no abbreviation, visible, unmuted and the grand
  // piano.
  EXPECT_FALSE(part.AbbreviatedName.has_value());
  EXPECT_TRUE(part.IsVisible);
  EXPECT_TRUE(part.IsUnmuted);
  EXPECT_EQ(part.Instrument, PartInstrumentType::AcousticGrandPiano);
  EXPECT_EQ(score->AllStaves.size(), 2u);
  // Version 13000 reads the four fields.
  Bytes v13000 = PianoFixture();
  // Only the two low bytes need changing, lowest first, because the upper two are zero for both
  // versions.
  v13000[0] = 0xC8, v13000[1] = 0x32;  // 13000 = 0x32C8
  EXPECT_EQ(Load(v13000)->Parts[0]->AbbreviatedName, "Pno.");
}

// What a save writes, its own reader loads back equal: a score made in memory keeps version 0,
// and one read from a file without per-part fields goes on without them, yet both are written
// with the fields, so the version written must be one that has them.
TEST(ScoreFileTest, AScoreOfAnOlderOrNoVersionIsWrittenAsTheCurrentOne) {
  for (const int version : {0, 12999, 13000, 13113}) {
    SCOPED_TRACE(version);
    auto score = Load(PianoFixture());
    score->ProgramVersion = version;
    // Violin and muted differ from the defaults used when the part fields are absent, so a save
    // that lost them would show up here.
    score->Parts[0]->Instrument = PartInstrumentType::Violin;
    score->Parts[0]->IsUnmuted = false;
    const Bytes bytes = Save(*score);
    auto loaded = Load(bytes);
    EXPECT_TRUE(loaded->Equals(*score));
    EXPECT_EQ(loaded->Parts[0]->Instrument, PartInstrumentType::Violin);
    EXPECT_FALSE(loaded->Parts[0]->IsUnmuted);
    // A version that already has the part fields is kept, so 13000 stays 13000, while 0 and 12999
    // are raised to 13113.
    EXPECT_EQ(loaded->ProgramVersion, version > 12999 ? version : 13113);
  }
}

TEST(ScoreFileTest, ChordsTupletsAndFlagsRoundTrip) {
  auto chord = score_test::MakeChord(1.0f, {Pitch(5, 0, 0), Pitch(4, 4, 1), Pitch(4, 0, -1)});
  chord->ChordNotes[1]->IsStartOfTie = true;
  chord->IsStartOfSlur = true;
  auto tuplet = score_test::MakeNote(2.0f / 3.0f, Pitch(4, 2, 7));
  // Only the ratio's numerator and denominator are stored. Its Value is worked out again on
  // loading, which is why it is compared separately below.
  tuplet->Length = Length(2.0f / 3.0f, LengthType::Quarter, false, TimeModification(7, 3));
  auto none = score_test::MakeRest(2.0f);
  none->Length.Type = LengthType::None;
  auto measure = std::make_shared<Measure>();
  measure->TimeSignature = TimeSignature(3, 2);
  measure->KeySignature = KeySignature(KeySignatureMode::Minor, -7);
  measure->Clef = Clef(ClefType::Alto, -1);
  measure->RepeatEndingNumber = 5;
  measure->HasRepeatEnd = true;
  measure->Bpm = 72.5f;
  measure->Notes = {chord, tuplet, none};
  auto staff = std::make_shared<Staff>();
  staff->Measures = {measure};
  auto part = std::make_shared<Part>();
  part->Name = "Flûte";
  part->Instrument = PartInstrumentType::SolfegeVoice;
  part->IsUnmuted = false;
  part->Staves = {staff};
  Score score({part});
  score.Title = "标题";
  score.ProgramVersion = 13113;

  const Bytes bytes = Save(score);
  auto loaded = Load(bytes);
  EXPECT_EQ(loaded->Author, "");  // absent is written as ""
  // An absent author and an empty one are written as the same bytes, so the original is brought
  // into line before the two scores are compared.
  score.Author = "";
  EXPECT_TRUE(loaded->Equals(score));
  EXPECT_EQ(loaded->Parts[0]->Name, "Flûte");
  EXPECT_EQ(loaded->Parts[0]->Instrument, PartInstrumentType::SolfegeVoice);
  EXPECT_FALSE(loaded->Parts[0]->IsUnmuted);
  EXPECT_EQ(loaded->HexColor, "");
  const Note& c = *loaded->AllStaves[0]->Measures[0]->Notes[0];
  // A chord has no pitch of its own: the pitches belong to its chord notes, which must come back
  // in the same order.
  EXPECT_FALSE(c.Pitch.has_value());
  ASSERT_EQ(c.ChordNotes.size(), 3u);
  EXPECT_TRUE(c.ChordNotes[1]->IsStartOfTie);
  EXPECT_EQ(c.ChordNotes[2]->Pitch->Alter, -1);
  const Note& t = *loaded->AllStaves[0]->Measures[0]->Notes[1];
  EXPECT_EQ(t.Length.TimeModification->Numerator, 7);
  EXPECT_FLOAT_EQ(t.Length.TimeModification->Value, TimeModification(7, 3).Value);
  EXPECT_EQ(Save(*loaded), bytes);
}

TEST(ScoreFileTest, TruncatedAtEveryOffsetFailsCleanly) {
  const Bytes bytes = PianoFixture();
  // Starts at 0, the empty input, and stops one byte short of the whole, so every proper prefix
  // has to be refused with the reader's own exception.
  for (size_t n = 0; n < bytes.size(); ++n) {
    SCOPED_TRACE(n);
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    EXPECT_THROW(Load(cut), ScoreFileException);
  }
}

TEST(ScoreFileTest, RefusesWhatBreaksTheModel) {
  const Bytes good = PianoFixture();
  // Offsets in the fixture: header 4+5+3+8, part count 4, name 6, abbreviation 5, 4+1+1, staves 4,
  // measure count 4, then the first measure record.
  const size_t measureAt = 4 + 5 + 3 + 8 + 4 + 6 + 5 + 6 + 4 + 4;
  const size_t partCountAt = 4 + 5 + 3 + 8;
  // The fixed part of a measure record takes 38 bytes: six integers, the tempo, two flags, the
  // ending number and the note count, or 24 + 4 + 2 + 4 + 4.
  const size_t noteAt = measureAt + 38;
  struct Case { const char* name; size_t offset; int32_t value; };
  // Counts that are far too large must give ScoreFileException as well, so running out of memory
  // or another kind of error would fail the test.
  const Case cases[] = {
      {"negative part count", partCountAt, -1},
      {"huge part count", partCountAt, 0x7FFFFFFF},
      {"huge measure count", measureAt - 4, 100000000},
      {"negative staff count", measureAt - 8, -5},
      {"unknown clef", measureAt, 11},
      {"negative clef", measureAt, -1},
      {"mode 2", measureAt + 8, 2},
      {"fifths 8", measureAt + 12, 8},
      {"zero beats", measureAt + 16, 0},
      {"beat 3", measureAt + 20, 3},
      {"beat 512", measureAt + 20, 512},
      {"huge note count", measureAt + 34, 50000000},
      {"length type 13", noteAt + 4, 13},
      {"instrument 130", partCountAt + 4 + 6 + 5, 130},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bad = good;
    // Overwrites one four-byte field in the machine's own byte order, which matches the file only
    // on a little-endian machine.
    std::memcpy(bad.data() + c.offset, &c.value, 4);
    EXPECT_THROW(Load(bad), ScoreFileException);
  }
  // A huge string length, and a 7-bit length that never ends.
  Bytes longTitle = good;
  // Offset 4 is the title's length. These four bytes carry 28 set bits, a length of 268435455, far
  // more than the data that follows.
  longTitle[4] = 0xFF, longTitle[5] = 0xFF, longTitle[6] = 0xFF, longTitle[7] = 0x7F;
  EXPECT_THROW(Load(longTitle), ScoreFileException);
  // Each 0x80 says another length byte follows. Five bytes are enough for a 32-bit length, so a
  // sixth cannot belong to a valid one.
  EXPECT_THROW(Load(Fixture().i(13113).raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x80}).b), ScoreFileException);
}

TEST(ScoreFileTest, TheWriterRefusesWhatTheReaderRefuses) {
  const float inf = std::numeric_limits<float>::infinity();
  auto measure = [](Score& score) -> Measure& { return *score.AllStaves[0]->Measures[0]; };
  auto rest = [&](Score& score) -> Note& { return *measure(score).Notes[0]; };
  auto tuplet = [&](Score& score, int numerator, int denominator) {
    // Fills in the fields one at a time, so the bad ratio reaches the writer without passing
    // through the two-argument constructor.
    TimeModification ratio;
    ratio.Numerator = numerator;
    ratio.Denominator = denominator;
    rest(score).Length.TimeModification = ratio;
  };
  // Each entry spoils one value of a freshly loaded, valid score. The casts produce enum values
  // with no name, a rest's pitch is checked too, and the last entry puts the fault in a chord's
  // second note, so the writer has to look inside chords.
  const std::vector<std::pair<const char*, std::function<void(Score&)>>> refused = {
      {"infinite tempo", [&](Score& s) { measure(s).Bpm = inf; }},
      {"tempo that is no number", [&](Score& s) { measure(s).Bpm = std::nanf(""); }},
      {"infinite length", [&](Score& s) { rest(s).Length.Value = -inf; }},
      {"length type 13", [&](Score& s) { rest(s).Length.Type = static_cast<LengthType>(13); }},
      {"clef 11", [&](Score& s) { measure(s).Clef.ClefType = static_cast<ClefType>(11); }},
      {"mode 2", [&](Score& s) { measure(s).KeySignature.Mode = static_cast<KeySignatureMode>(2); }},
      {"fifths 8", [&](Score& s) { measure(s).KeySignature.Fifths = 8; }},
      {"fifths -8", [&](Score& s) { measure(s).KeySignature.Fifths = -8; }},
      {"zero beats", [&](Score& s) { measure(s).TimeSignature.NBeats = 0; }},
      {"beat 3", [&](Score& s) { measure(s).TimeSignature.Beat = 3; }},
      {"beat 512", [&](Score& s) { measure(s).TimeSignature.Beat = 512; }},
      {"tuplet numerator 0", [&](Score& s) { tuplet(s, 0, 1); }},
      {"tuplet denominator 0", [&](Score& s) { tuplet(s, 1, 0); }},
      {"step 7", [&](Score& s) { rest(s).Pitch = Pitch(4, 7, 0); }},
      {"instrument 130", [&](Score& s) { s.Parts[0]->Instrument = static_cast<PartInstrumentType>(130); }},
      {"chord note of infinite length",
       [&](Score& s) {
         auto chord = score_test::MakeChord(4.0f, {Pitch(4, 2, 0), Pitch(4, 0, 0)});
         chord->ChordNotes[1]->Length.Value = inf;
         measure(s).Notes[0] = chord;
       }},
  };
  for (const auto& [name, change] : refused) {
    SCOPED_TRACE(name);
    ScorePtr score = Load(PianoFixture());
    change(*score);
    bool written = false;
    // Remembers whether any block with content was ever handed over; a later empty block does not
    // reset it.
    ScoreFileWriter writer([&](std::string_view bytes) { written = written || !bytes.empty(); });
    EXPECT_THROW(ScoreFile::Save(writer, *score), ScoreFileException);
    // Pushes out whatever is still buffered. Without it the next check could pass merely because
    // the bytes had not been handed over yet.
    writer.Flush();
    EXPECT_FALSE(written) << "nothing reaches the file";
  }
  // The extremes the reader takes are written, and read back.
  ScorePtr extremes = Load(PianoFixture());
  // The lowest float is hugely negative but finite, and a tempo only has to be finite to be
  // written.
  measure(*extremes).Bpm = std::numeric_limits<float>::lowest();
  extremes->AllStaves[1]->Measures[0]->Bpm = std::numeric_limits<float>::max();
  measure(*extremes).KeySignature.Fifths = -7;
  measure(*extremes).TimeSignature = TimeSignature(1, 256);
  extremes->Parts[0]->Instrument = static_cast<PartInstrumentType>(129);
  const ScorePtr back = Load(Save(*extremes));
  EXPECT_EQ(measure(*back).Bpm, std::numeric_limits<float>::lowest());
  EXPECT_EQ(back->AllStaves[1]->Measures[0]->Bpm, std::numeric_limits<float>::max());
  EXPECT_EQ(measure(*back).TimeSignature.Beat, 256);
}

TEST(ScoreFileTest, StepsRatiosAndAccepted) {
  auto withNote = [](const std::function<void(Fixture&)>& note) {
    Fixture x;
    // The shortest valid surroundings for a single note: empty title, author and colour, then one
    // part with one staff and one measure. The note comes last, so its bytes can be found by
    // counting back from the end.
    x.i(13113).s("").s("").s("").i(1).s("P").s("").i(0).t(true).t(true).i(1).i(1).measure(1, 1);
    note(x);
    return x.b;
  };
  // value, type, dotted, ratio?, [num, den], pitch?, [octave, step, alter], five flags, chord count
  auto note = [](int num, int den, int step, int alter) {
    return [=](Fixture& x) {
      x.f(4.0f).i(8).t(false).t(true).i(num).i(den).t(true).i(4).i(step).i(alter);
      x.t(false).t(false).t(false).t(false).t(false).i(0);
    };
  };
  // Steps must lie in 0 to 6 and both parts of a ratio must be above zero, while the alteration
  // may go beyond a double flat: -3 is accepted below.
  EXPECT_THROW(Load(withNote(note(1, 1, 7, 0))), ScoreFileException);
  EXPECT_THROW(Load(withNote(note(1, 1, -1, 0))), ScoreFileException);
  EXPECT_THROW(Load(withNote(note(0, 1, 0, 0))), ScoreFileException);
  EXPECT_THROW(Load(withNote(note(3, -2, 0, 0))), ScoreFileException);
  auto ok = Load(withNote(note(5, 4, 6, -3)));
  const Note& n = *ok->AllStaves[0]->Measures[0]->Notes[0];
  EXPECT_EQ(n.Pitch->Alter, -3);
  EXPECT_EQ(n.Length.TimeModification->Denominator, 4);
  // Any non-zero byte is true.
  Bytes flags = withNote(note(1, 1, 0, 0));
  // The chord count takes the last four bytes, so the fifth from the end is the last of the five
  // flags, the start of a slur.
  flags[flags.size() - 5] = 7;
  EXPECT_TRUE(Load(flags)->AllStaves[0]->Measures[0]->Notes[0]->IsStartOfSlur);
}

TEST(ScoreFileTest, DamagedUtf8BecomesReplacementCharacters) {
  Bytes bytes = PianoFixture();
  bytes[4 + 1] = 0xC3;  // "Song" -> "\xC3ong": a lead byte followed by ASCII
  bytes[4 + 3] = 0xFF;
  // Each damaged byte becomes U+FFFD, three bytes in UTF-8. The "o" after the broken lead byte is
  // kept, not swallowed as part of the sequence.
  EXPECT_EQ(Load(bytes)->Title, "\xEF\xBF\xBDo\xEF\xBF\xBDg");
}

TEST(ScoreFileTest, SaveLoadOnDiskIsAtomic) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "score.ottavel";
  auto score = Load(PianoFixture(12999));
  SaveLoad::SaveScore(*score, path);
  // Saving to disk raises the version of the score in memory too, so it agrees with what was
  // written.
  EXPECT_EQ(score->ProgramVersion, 13113);
  auto loaded = SaveLoad::LoadScore(path);
  EXPECT_TRUE(loaded->Equals(*score));
  EXPECT_EQ(loaded->ProgramVersion, 13113);
  // The abbreviation is still written, as an empty string: one length byte in place of the five
  // for "Pno.".
  EXPECT_EQ(engine::FileSystem::ReadAllBytes(path).size(), PianoFixture().size() - 4);  // only "Pno." is missing
  (void)(0);

  // Cut the file off in the middle of a measure: the load fails and nothing comes back.
  const Bytes whole = engine::FileSystem::ReadAllBytes(path);
  // Without "Pno." the first measure record starts at byte 45, so 50 bytes end just inside its
  // second field.
  engine::FileSystem::WriteAllBytesAtomic(path, Bytes(whole.begin(), whole.begin() + 50));
  EXPECT_THROW((void)SaveLoad::LoadScore(path), ScoreFileException);
  EXPECT_ANY_THROW((void)SaveLoad::LoadScore(dir.path() / "missing.ottavel"));

  // A save that cannot complete leaves the previous file whole.
  engine::FileSystem::WriteAllBytesAtomic(path, whole);
  // Makes the target a directory with something in it, which a finished file cannot replace.
  std::filesystem::create_directories(dir.path() / "blocked" / "score.ottavel" / "x");
  EXPECT_ANY_THROW(SaveLoad::SaveScore(*score, dir.path() / "blocked" / "score.ottavel"));
  EXPECT_EQ(engine::FileSystem::ReadAllBytes(path), whole);
}

TEST(ScoreFileTest, ALargeScoreIsSavedInBlocksAsItIsInMemory) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "score.ottavel";
  auto score = Load(PianoFixture());
  // About a megabyte: several of the writer's blocks, one string longer than a block.
  score->Title = std::string(300000, 't');
  Staff& staff = *score->AllStaves[0];
  for (int m = 0; m < 5000; ++m) {
    // m % 7 keeps the step within 0 to 6, and the lengths 1 + 1 + 2 fill the 4/4 measure.
    staff.Measures.push_back(score_test::MakeMeasure(
        TimeSignature(4, 4), {score_test::MakeNote(1, Pitch(4, m % 7, 0)), score_test::MakeRest(1),
                              score_test::MakeChord(2, {Pitch(4, 4, 0), Pitch(4, 0, 0)})}));
  }
  SaveLoad::SaveScore(*score, path);
  const Bytes inMemory = SaveLoad::ToBytes(*score);
  EXPECT_GT(inMemory.size(), size_t{1} << 20);
  // The blocks on disk must join up to exactly the bytes built in memory, so a gap or repeat where
  // two blocks meet would show here.
  EXPECT_EQ(engine::FileSystem::ReadAllBytes(path), inMemory);
  EXPECT_TRUE(SaveLoad::LoadScore(path)->Equals(*score));

  // The new title makes the content differ from what is on disk, so a faulty save that let any of
  // it through would be noticed.
  score->Title = "Changed";
  testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(dir.path(), [&] {
    SaveLoad::SaveScore(*score, path);
    return true;
  });
}

TEST(ScoreFileTest, AFailedSaveAtAnyStepKeepsTheOldFile) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "score.ottavel";
  // The old file is written directly from the fixture, so its content does not depend on the save
  // being tested.
  engine::FileSystem::WriteAllBytesAtomic(path, PianoFixture());
  auto score = Load(PianoFixture());
  score->Title = "Changed";
  // Repeats the fault check with a small score, where the large one above spans several blocks.
  testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(dir.path(), [&] {
    SaveLoad::SaveScore(*score, path);
    return true;
  });
}

}  // namespace
