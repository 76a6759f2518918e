/*
 * Runs the MusicXML reader and writer over a folder of shared sample files and checks the scores
 * that result. SetUp loads the English texts and skips the test when the folder is absent. Files
 * gives the paths in a fixed order, NameOf turns a path into the key used for kRefused and for
 * export names, and Import does the reading. The round-trip test takes its scores from Imported,
 * which leaves out the refused files, while the first test meets those files itself and compares
 * their messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "io/common/FileSystemPathWrapper.h"
#include "io/common/ImportFailedException.h"
#include "io/common/ScoreFileExport.h"
#include "io/common/ScoreFileImport.h"
#include "io/musicxml/MusicXmlFiles.h"
#include "io/support/IoTestSupport.h"
#include "io/support/XmlValidation.h"
#include "score/support/ScoreInvariants.h"
#include "support/TempDir.h"

using namespace melodeck;
using namespace io_test;
namespace fs = std::filesystem;

namespace {

// Files refused, with the message the user sees.
const std::map<std::string, std::string> kRefused = {
    // A chord across the staves: its first tone on staff 2, a further tone on staff 1, which has no
    // note yet in that measure.
    {"aloha_oe.mxl", "An unexpected error occurred. The import failed."},
};

class TestDataImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The messages in kRefused are English, so the text lookup must be set before the first
    // import.
    UseEnglish();
    root_ = TestDataDir();
    // A skip in SetUp keeps the test body from running, so the tests use root_ without checking it
    // again.
    if (root_.empty()) GTEST_SKIP() << "no shared test data (MELODECK_TESTDATA_DIR)";
  }

  // The MusicXML files below the test data.
  [[nodiscard]] std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    for (const char* folder : {"music21-corpus-sample", "timewise-derived"}) {
      for (const auto& entry : fs::recursive_directory_iterator(root_ / folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".xml" || extension == ".musicxml" || extension == ".mxl") files.push_back(entry.path());
      }
    }
    // Directory iteration has no specified order; sorting keeps the sequence of imports the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
  }

  // The scores of the files that import, by file name.
  [[nodiscard]] std::vector<std::pair<std::string, ScorePtr>> Imported() const {
    std::vector<std::pair<std::string, ScorePtr>> scores;
    for (const fs::path& file : Files()) {
      // Import throws for these files, which would end the calling test before the remaining
      // scores were compared.
      if (kRefused.count(NameOf(file))) continue;
      scores.emplace_back(NameOf(file), Import(file));
    }
    return scores;
  }

  // The file's name, with its folders below the corpus where the name alone is not unique.
  [[nodiscard]] std::string NameOf(const fs::path& file) const {
    const std::string name = file.filename().string();
    // A file at a/b/movement1.mxl below the corpus is named a/b/movement1.mxl, so a refused file
    // of this name needs the longer form as its key in kRefused.
    if (name != "movement1.mxl") return name;
    return fs::relative(file, root_ / "music21-corpus-sample/music21/corpus").string();
  }

  static ScorePtr Import(const fs::path& file) {
    return ScoreFileImport::Import(FileSystemPathWrapper(file.string()), MusicXml::MusicXmlFiles::Readers());
  }

  fs::path root_;
};

TEST_F(TestDataImportTest, EveryFileImportsOrIsRefusedWithItsMessage) {
  int imported = 0;
  int refused = 0;
  for (const fs::path& file : Files()) {
    const std::string name = NameOf(file);
    SCOPED_TRACE(name);
    const auto expected = kRefused.find(name);
    try {
      const ScorePtr score = Import(file);
      ++imported;
      // The text after << is built only when the check fails, that is when expected is not the end
      // iterator, so reading expected->second is valid there.
      EXPECT_EQ(expected, kRefused.end()) << "imported, expected: " << expected->second;
      EXPECT_TRUE(score_test::ScoreIsValid(*score));
      EXPECT_FALSE(score->Title->empty());
    } catch (const ImportFailedException& e) {
      ++refused;
      if (expected == kRefused.end()) {
        ADD_FAILURE() << e.what() << " (" << e.Cause() << ")";
      } else {
        EXPECT_EQ(e.what(), expected->second);
      }
    }
  }
  // The total is fixed to the number of sample files and must change with them. It also makes
  // empty folders fail instead of passing without a single check.
  EXPECT_EQ(imported + refused, 35);
  std::cout << "[ testdata ] " << imported << " imported, " << refused << " refused\n";
}

TEST_F(TestDataImportTest, TimeWiseFilesGiveTheirPartWiseTwinsScore) {
  const std::map<std::string, std::string> twins = {
      {"two-voices.timewise.musicxml", "music21-corpus-sample/music21/corpus/demos/two-voices.xml"},
      {"1grave.timewise.musicxml", "music21-corpus-sample/music21/corpus/corelli/opus3no1/1grave.xml"},
      {"dichterliebe_no2.timewise.musicxml", "music21-corpus-sample/music21/corpus/schumann_robert/dichterliebe_no2.xml"},
  };
  for (const auto& [timeWise, partWise] : twins) {
    SCOPED_TRACE(timeWise);
    EXPECT_TRUE(ScoresEqual(*Import(root_ / "timewise-derived" / timeWise), *Import(root_ / partWise)));
  }
}

TEST_F(TestDataImportTest, ExportsReadBackAsTheSameScoreAndValidate) {
  testing_support::TempDir dir;
  std::vector<fs::path> exports;
  for (const auto& [name, score] : Imported()) {
    SCOPED_TRACE(name);
    for (const char* extension : {".musicxml", ".mxl"}) {
      std::string stem = fs::path(name).replace_extension().string();
      // A name with folders would point into directories that dir does not have: a/b/movement1.mxl
      // becomes a_b_movement1 plus the new extension.
      std::replace(stem.begin(), stem.end(), '/', '_');
      const fs::path file = dir.path() / (stem + extension);
      ScoreFileExport::Export(*score, FileSystemPathWrapper(file.string()), MusicXml::MusicXmlFiles::Writers());
      EXPECT_TRUE(ScoresEqual(*Import(file), *score)) << extension;
      // An .mxl file is a compressed container and not plain XML, so its content is checked by the
      // round trip alone.
      if (std::string(extension) == ".musicxml") exports.push_back(file);
    }
  }
  // Skipping this late leaves out only the schema check; the round trips above have run and their
  // failures still count.
  if (!XmlValidation::Available()) GTEST_SKIP() << "xmllint or the schema is missing";
  EXPECT_TRUE(XmlValidation::ValidatesAsMusicXml(exports));
}

}  // namespace
