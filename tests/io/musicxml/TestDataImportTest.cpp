#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "io/common/ImportFailedException.h"
#include "io/common/ScoreFileImport.h"
#include "io/musicxml/MusicXmlFiles.h"
#include "io/support/IoTestSupport.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace io_test;
namespace fs = std::filesystem;

namespace {

class TestDataImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseEnglish();
    root_ = TestDataDir();
    if (root_.empty()) GTEST_SKIP() << "no shared test data (MELODECK_TESTDATA_DIR)";
  }

  // The importable files below the test data, by their path there.
  [[nodiscard]] std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    for (const char* folder : {"music21-corpus-sample", "timewise-derived"}) {
      for (const auto& entry : fs::recursive_directory_iterator(root_ / folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".xml" || extension == ".musicxml") files.push_back(entry.path());
      }
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path root_;
};

// Files refused, with the message the user sees.
const std::map<std::string, std::string> kRefused = {
    // A clef change in a second attributes entry of the first measure, which gives no divisions.
    {"dichterliebe_no2.xml", "Measure 1 of part P2 does not give its divisions. The import failed."},
    {"dichterliebe_no2.timewise.musicxml", "Measure 1 of part P2 does not give its divisions. The import failed."},
};

TEST_F(TestDataImportTest, EveryPlainFileImportsOrIsRefusedWithItsMessage) {
  int imported = 0;
  int refused = 0;
  for (const fs::path& file : Files()) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    const auto expected = kRefused.find(name);
    try {
      const ScorePtr score = ScoreFileImport::Import(FileSystemPathWrapper(file.string()), MusicXml::MusicXmlFiles::Readers());
      ++imported;
      EXPECT_EQ(expected, kRefused.end()) << "imported, expected: " << expected->second;
      EXPECT_TRUE(score_test::ScoreIsValid(*score));
      EXPECT_FALSE(score->Title->empty());
    } catch (const ImportFailedException& e) {
      ++refused;
      ASSERT_NE(expected, kRefused.end()) << e.what() << " (" << e.Cause() << ")";
      EXPECT_EQ(e.what(), expected->second);
    }
  }
  EXPECT_EQ(imported + refused, 10);
  std::cout << "[ testdata ] plain files: " << imported << " imported, " << refused << " refused\n";
}

TEST_F(TestDataImportTest, TimeWiseFilesGiveTheirPartWiseTwinsScore) {
  const std::map<std::string, std::string> twins = {
      {"two-voices.timewise.musicxml", "music21-corpus-sample/music21/corpus/demos/two-voices.xml"},
      {"1grave.timewise.musicxml", "music21-corpus-sample/music21/corpus/corelli/opus3no1/1grave.xml"},
  };
  for (const auto& [timeWise, partWise] : twins) {
    SCOPED_TRACE(timeWise);
    const ScorePtr a = ScoreFileImport::Import(FileSystemPathWrapper((root_ / "timewise-derived" / timeWise).string()),
                                                 MusicXml::MusicXmlFiles::Readers());
    const ScorePtr b = ScoreFileImport::Import(FileSystemPathWrapper((root_ / partWise).string()),
                                                 MusicXml::MusicXmlFiles::Readers());
    EXPECT_TRUE(ScoresEqual(*a, *b));
  }
}

}  // namespace
