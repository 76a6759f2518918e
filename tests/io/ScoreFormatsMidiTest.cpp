/*
 * Tests ScoreFormats with MIDI files, by way of real files in a temporary directory. ImportMessage
 * turns an import into a text, with an empty one for success, so good, damaged and truncated bytes
 * can be checked by comparing strings. The export test first writes a good file and then tries
 * scores that MIDI cannot hold against the same path, which shows both the message and that the
 * old file survives.
 */
#include <gtest/gtest.h>

#include <set>

#include "io/ScoreFormats.h"
#include "io/common/ExportFailedException.h"
#include "io/common/ImportFailedException.h"
#include "io/midi/MidiBytes.h"
#include "io/support/IoTestSupport.h"
#include "score/support/ScoreBuilders.h"
#include "support/TempDir.h"

using namespace melodeck;
using namespace midi_test;

namespace {

class ScoreFormatsMidiTest : public ::testing::Test {
 protected:
  void SetUp() override { io_test::UseEnglish(); }
  void TearDown() override { ModelText::SetLookup({}); }

  // The user's message of a failed import of the bytes as name, or "" when a score came.
  std::string ImportMessage(const Bytes& bytes, const std::string& name = "file.mid") {
    // The file stays in the directory after the call, so a test can import it again under the same
    // name to look at the score.
    const auto path = dir_.path() / name;
    io_test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
    try {
      ScorePtr score = ScoreFormats::Import(FileSystemPathWrapper(path.string()));
      // A null score without an exception gets a text of its own and cannot pass for success.
      return score ? "" : "no score";
    } catch (const ImportFailedException& e) {
      // Only ImportFailedException becomes a text. Another exception leaves this method and fails
      // the test.
      return e.what();
    }
  }

  testing_support::TempDir dir_;
};

const Bytes kTempoTrack = Track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00});
const Bytes kNoteTrack = Track({0x00, 0xC0, 24, 0x00, 0x90, 60, 80, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
// Constants of one source file are initialised in the order of their definition, so this one has
// to follow the two tracks it joins.
const Bytes kValid = Join({Header(1, 2, 480), kTempoTrack, kNoteTrack});

TEST_F(ScoreFormatsMidiTest, ReadsMidFilesAndTitlesThemByTheirNames) {
  for (const char* name : {"Little Song.mid", "Little Song.MIDI"}) {
    EXPECT_EQ(ImportMessage(kValid, name), "") << name;
    ScorePtr score = ScoreFormats::Import(FileSystemPathWrapper((dir_.path() / name).string()));
    // With no track name in the file the importer supplies this title itself. It is not empty, so
    // the file's name does not replace it.
    EXPECT_EQ(score->Title, "Imported MIDI score");
    EXPECT_EQ(score->Parts.at(0)->Name, "Acoustic Guitar (Nylon)");
  }
  // An empty track name gives an empty title, which the file's name replaces.
  const Bytes unnamed = Join({Header(1, 2, 480), Track({0x00, 0xFF, 0x03, 0x00, 0x00, 0xFF, 0x2F, 0x00}), kNoteTrack});
  io_test::WriteFile(dir_.path() / "Tune.mid", std::string(unnamed.begin(), unnamed.end()));
  EXPECT_EQ(ScoreFormats::Import(FileSystemPathWrapper((dir_.path() / "Tune.mid").string()))->Title, "Tune");
}

TEST_F(ScoreFormatsMidiTest, DamagedFilesFailWithTheUnknownErrorText) {
  const std::string unknown = "An unexpected error occurred. The import failed.";
  // Puts the given events in the first track of a file whose header and note track are good, so
  // the events are the only cause of a failure.
  auto conductor = [](const Bytes& events) { return Join({Header(1, 2, 480), Track(events), kNoteTrack}); };
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"no MThd", Join({Chunk("MTrk", {0, 1, 0, 1, 0, 96}), kNoteTrack})},
      {"short MThd", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}},
      {"header length 5", Join({Chunk("MThd", {0, 1, 0, 1, 0}), kNoteTrack})},
      {"chunk past the end", Join({Header(1, 1, 480), {'M', 'T', 'r', 'k', 0, 0, 0, 40, 0, 0xFF, 0x2F, 0}})},
      {"event past the chunk end", Join({Header(1, 1, 480), Track({0x00, 0x90, 60})})},
      {"variable length of 5 bytes", conductor({0x81, 0x80, 0x80, 0x80, 0x00, 0xFF, 0x2F, 0})},
      {"running status first", conductor({0x00, 60, 100, 0x00, 0xFF, 0x2F, 0})},
      {"SMPTE division", Join({Header(1, 2, 0xE728), kTempoTrack, kNoteTrack})},
      {"0 ticks per quarter", Join({Header(1, 2, 0), kTempoTrack, kNoteTrack})},
      {"numerator 0", conductor({0x00, 0xFF, 0x58, 0x04, 0, 2, 24, 8, 0x00, 0xFF, 0x2F, 0})},
      {"denominator 2^9", conductor({0x00, 0xFF, 0x58, 0x04, 4, 9, 24, 8, 0x00, 0xFF, 0x2F, 0})},
      {"an end of track 10,001 measures out", conductor({0x89, 0x93, 0xF0, 0x01, 0xFF, 0x2F, 0})},
      {"a note-on without note-off", Join({Header(1, 1, 480), Track({0x00, 0x90, 60, 80, 0x00, 0xFF, 0x2F, 0})})},
  };
  for (const auto& [name, bytes] : cases) EXPECT_EQ(ImportMessage(bytes), unknown) << name;

  // Cut anywhere but at a chunk boundary; at one it reads as the shorter file it is.
  const std::set<size_t> boundaries = {14, 14 + kTempoTrack.size(), kValid.size()};
  // The header chunk takes 8 + 6 = 14 bytes, so a cut at 14 leaves a header that announces 2
  // tracks with none after it, and this still imports. The other cut that works falls after the
  // tempo track; the full size is never reached, as the loop stops one byte short. A cut at 0 is
  // an empty file and fails.
  for (size_t cut = 0; cut < kValid.size(); ++cut) {
    const std::string message = ImportMessage(Bytes(kValid.begin(), kValid.begin() + static_cast<std::ptrdiff_t>(cut)));
    EXPECT_EQ(message, boundaries.contains(cut) ? "" : unknown) << "cut at " << cut;
  }
}

TEST_F(ScoreFormatsMidiTest, ScoresAMidiFileCannotHoldFailAsWriteFailuresAndKeepTheOldFile) {
  const auto path = dir_.path() / "out.mid";
  auto score = std::make_shared<Score>(std::vector<PartPtr>{
      score_test::MakePart("Piano", {score_test::MakeStaff(TimeSignature(4, 4), 2, {score_test::MakeRest(4)})})});
  // This export has to succeed first: it leaves the file that the failing exports below must not
  // touch.
  ScoreFormats::Export(*score, FileSystemPathWrapper(path.string()));
  const std::string written = io_test::ReadFile(path);
  EXPECT_EQ(written.substr(0, 4), "MThd");

  // Each change is applied to a copy made for that case. An unexpected success returns "exported",
  // which differs from the message expected.
  auto failing = [&](const std::function<void(Score&)>& change) {
    Score copy(*score);
    change(copy);
    try {
      ScoreFormats::Export(copy, FileSystemPathWrapper(path.string()));
      return std::string("exported");
    } catch (const ExportFailedException& e) {
      return std::string(e.what());
    }
  };
  const std::string writeFailure = "The file could not be written. The export failed.";
  // MIDI stores a tempo as the time one quarter lasts, so zero or negative beats per minute have
  // no value to write. The two cases also place the bad tempo in different measures.
  EXPECT_EQ(failing([](Score& s) { s.AllStaves[0]->Measures[1]->Bpm = 0; }), writeFailure);
  EXPECT_EQ(failing([](Score& s) { s.AllStaves[0]->Measures[0]->Bpm = -20; }), writeFailure);
  // The numerator of a MIDI time signature is a single byte, at most 255, so 300 does not fit. The
  // rest lasts 300 as well, which keeps the measure full and leaves the numerator as the only
  // obstacle.
  EXPECT_EQ(failing([](Score& s) {
              Measure& m = *s.AllStaves[0]->Measures[1];
              m.TimeSignature = TimeSignature(300, 4);
              m.Notes = {score_test::MakeRest(300)};
            }),
            writeFailure);
  // The note ends a tie in the first measure, where no earlier note could have begun it.
  EXPECT_EQ(failing([](Score& s) {
              auto note = score_test::MakeNote(4, Pitch(4, 0, 0));
              note->IsEndOfTie = true;
              s.AllStaves[0]->Measures[0]->Notes = {note};
            }),
            writeFailure);
  EXPECT_EQ(io_test::ReadFile(path), written);
}

}  // namespace
