/*
 * Checks that scores read from MIDI bytes survive an export to MusicXML and a second import.
 * ExpectTheSameNotes takes each byte sequence through both formats, compares the two scores with
 * Differences and writes the exported text to the temporary directory. The paths gather in
 * exports_, and ExpectTheExportsToValidate checks them against the schema together, so a test
 * calls it last, after its final score.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "io/midi/MidiBytes.h"
#include "io/midi/MidiFileReader.h"
#include "io/midi/MidiScoreImporter.h"
#include "io/musicxml/MusicXmlRoundTrip.h"
#include "io/support/IoTestSupport.h"
#include "io/support/XmlValidation.h"
#include "score/support/ScoreInvariants.h"
#include "support/TempDir.h"

using namespace melodeck;
using namespace midi_test;
namespace fs = std::filesystem;

namespace {

// Scores read from MIDI files hold lengths no figure lasts; exported as MusicXML and imported
// again, every note keeps its length and pitch and every measure stays full.
class MidiThroughMusicXmlTest : public ::testing::Test {
 protected:
  void SetUp() override { io_test::UseEnglish(); }
  void TearDown() override { ModelText::SetLookup({}); }

  // Notes of the two scores side by side; an empty text when they agree.
  static std::string Differences(const Score& midi, const Score& back) {
    // Stops at the first difference. Counts are compared before each level is walked, so the
    // indexes taken from the first score are valid in the second as well.
    if (midi.AllStaves.size() != back.AllStaves.size()) return "staff counts differ";
    for (size_t s = 0; s < midi.AllStaves.size(); ++s) {
      const auto& a = midi.AllStaves[s]->Measures;
      const auto& b = back.AllStaves[s]->Measures;
      if (a.size() != b.size()) return "staff " + std::to_string(s) + ": measure counts differ";
      for (size_t m = 0; m < a.size(); ++m) {
        const std::string where = "staff " + std::to_string(s) + " measure " + std::to_string(m);
        // Fullness is asked only of the score that came back, against its own time signature.
        // Lengths are floats, hence a tolerance instead of equality.
        if (std::fabs(b[m]->ContentLength() - b[m]->TimeSignature.Length()) > Measure::Eps) return where + " is not full";
        if (a[m]->Count() != b[m]->Count()) return where + ": entry counts differ";
        for (int n = 0; n < a[m]->Count(); ++n) {
          const Note& x = *a[m]->Notes[static_cast<size_t>(n)];
          const Note& y = *b[m]->Notes[static_cast<size_t>(n)];
          const std::string entry = where + " entry " + std::to_string(n);
          if (std::fabs(x.Length.Value - y.Length.Value) > 1e-5f) {
            return entry + ": " + x.Length.ToString() + " came back as " + y.Length.ToString();
          }
          // Equal note counts are settled here, before GetNote(k) is called on both notes below.
          if (x.IsRest != y.IsRest || x.GetNoteCount() != y.GetNoteCount()) return entry + " is another kind of note";
          for (int k = 0; k < x.GetNoteCount(); ++k) {
            if (x.GetNote(k).Pitch != y.GetNote(k).Pitch) return entry + " has another pitch";
          }
        }
      }
    }
    return "";
  }

  // Imports the bytes, checks the score read back through MusicXML and keeps the export's text for
  // the schema check.
  void ExpectTheSameNotes(const Bytes& bytes, const std::string& name) {
    SCOPED_TRACE(name);
    const ScorePtr midi = MidiScoreImporter::Import(MidiFileReader::Read(bytes), 0.125f);
    const ScorePtr back = io_test::ThroughMusicXml(*midi);
    EXPECT_TRUE(score_test::ScoreIsValid(*back));
    EXPECT_EQ(Differences(*midi, *back), "");
    // Numbered by how many exports came before, export0.musicxml being the first, so no export
    // overwrites another.
    exports_.push_back(dir_.path() / ("export" + std::to_string(exports_.size()) + ".musicxml"));
    // The text comes from the score as the MIDI import made it, not from the one read back, so the
    // schema check sees the export of the original lengths.
    io_test::WriteFile(exports_.back(), io_test::MusicXmlTextOf(*midi));
  }

  void ExpectTheExportsToValidate() {
    // GTEST_SKIP returns from this helper only, not from the test that called it. Note comparisons
    // that failed earlier still fail the test.
    if (!io_test::XmlValidation::Available()) GTEST_SKIP() << "xmllint or the schema is missing";
    EXPECT_TRUE(io_test::XmlValidation::ValidatesAsMusicXml(exports_));
  }

  testing_support::TempDir dir_;
  std::vector<fs::path> exports_;
};

TEST_F(MidiThroughMusicXmlTest, TheSharedMidiFilesKeepEveryNote) {
  const fs::path root = io_test::TestDataDir();
  if (root.empty()) GTEST_SKIP() << "no shared test data (MELODECK_TESTDATA_DIR)";
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root / "music21-midi")) {
    if (entry.path().extension() == ".mid") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting keeps the numbering of the exports the same
  // from run to run.
  std::sort(files.begin(), files.end());
  // A missing or additional file stops the test here, so a partial data set cannot pass as the
  // full one.
  ASSERT_EQ(files.size(), 21u);
  for (const fs::path& file : files) {
    const std::string text = io_test::ReadFile(file);
    ExpectTheSameNotes(Bytes(text.begin(), text.end()), file.filename().string());
  }
  ExpectTheExportsToValidate();
}

TEST_F(MidiThroughMusicXmlTest, TheMidiFixturesKeepEveryNote) {
  const Bytes notes = Track({0x00, 0xFF, 0x03, 0x06, 0xE6, 0xA2, 0x81, 0xE7, 0xA5, 0x9D, 0x00, 0x90, 60, 80, 0x81, 0x0D,
                             0xF8, 0x00, 64, 80, 0x07, 0x80, 60, 0, 0x82, 0x10, 0xFE, 0x00, 0x80, 64, 0, 0x00, 0xF2,
                             0x01, 0x02, 0x00, 0x90, 67, 80, 0x8F, 0x00, 0x80, 67, 0, 0x00, 0xFF, 0x2F, 0x00});
  const Bytes tempo = Track({0x83, 0x60, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0, 0x00, 0xFF, 0x2F, 0x00});
  // The second argument of Header is the number of tracks and has to match the tracks joined after
  // it: 2 here, 3 with the tempo track below.
  ExpectTheSameNotes(Join({Header(1, 2, 480), Track({0x00, 0xFF, 0x03, 0x01, 0x54, 0x00, 0xFF, 0x2F, 0x00}), notes}),
                     "no tempo, a UTF-8 track name, real-time and system common messages");
  ExpectTheSameNotes(Join({Header(1, 3, 480), Track(kEndOfTrack), notes, tempo}), "a tempo in track 2");
  // The same note track at another resolution gives other lengths: 480 ticks are one quarter at
  // 480 ticks per quarter, but only 480 / 1024 = 0.46875 of a quarter here.
  ExpectTheSameNotes(Join({Header(1, 2, 1024), Track(kEndOfTrack), notes}), "1024 ticks per quarter");
  ExpectTheExportsToValidate();
}

}  // namespace
