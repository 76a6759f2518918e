/*
 * Reads the numbered MIDI files of a shared test data folder, one test per file, and requires each
 * to import into a valid score. The fixture swaps in its own model texts for the length of a test.
 * Without the data folder the tests are skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "io/midi/MidiFileReader.h"
#include "io/midi/MidiScoreImporter.h"
#include "io/support/IoTestSupport.h"
#include "score/ModelText.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;

namespace {

const std::filesystem::path kFolder = "music21-midi/music21/midi/testPrimitive";

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, so the failure shows up later, in the
  // import.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MidiTestdataTest : public ::testing::TestWithParam<int> {
 protected:
  // Parts are named by their instruments' enumeration names, untitled files by the id's text.
  void SetUp() override {
    ModelText::SetLookup([](const std::string& id) -> std::optional<std::string> {
      if (id == "default-title-imported-midi-score") return "Imported MIDI score";
      return std::nullopt;
    });
  }
  // The lookup is set through a static call and would outlive this test, so it is cleared again.
  void TearDown() override { ModelText::SetLookup({}); }
};

TEST_P(MidiTestdataTest, ImportsIntoAValidScore) {
  char name[16];
  std::snprintf(name, sizeof name, "test%02d.mid", GetParam());
  const std::filesystem::path root = io_test::TestDataDir();
  if (root.empty()) GTEST_SKIP() << "no shared test data (MELODECK_TESTDATA_DIR)";
  const auto path = root / kFolder / name;
  const std::vector<uint8_t> bytes = ReadBytes(path);
  ScorePtr score = MidiScoreImporter::Import(MidiFileReader::Read(bytes), 0.125f);
  EXPECT_TRUE(score_test::ScoreIsValid(*score)) << name;
  std::string summary = std::string(name) + ": " + std::to_string(score->Parts.size()) + " parts, " +
                        std::to_string(score->AllStaves.size()) + " staves, " +
                        std::to_string(score->AllStaves[0]->Measures.size()) + " measures;";
  for (const PartPtr& part : score->Parts) summary += " [" + part->Name + " x" + std::to_string(part->Staves.size()) + "]";
  // Printed for reading only; nothing checks these counts.
  std::cout << summary << "\n";
}

// The end of the range is exclusive: test01.mid to test21.mid.
INSTANTIATE_TEST_SUITE_P(Music21, MidiTestdataTest, ::testing::Range(1, 22));

}  // namespace
