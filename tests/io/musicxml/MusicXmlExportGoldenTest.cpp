/*
 * Exports the walking score to MusicXML text, compares that text with the stored golden file, and
 * then imports the same text to see that the score comes back. The export takes a fixed date, so
 * the text does not change from one day to the next. Where validation is available, the text also
 * goes to a temporary file and through the validator.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "io/musicxml/ExportFixtures.h"
#include "io/musicxml/MusicXmlFiles.h"
#include "io/musicxml/MusicXmlScoreExporter.h"
#include "io/musicxml/MusicXmlWriter.h"
#include "io/support/IoTestSupport.h"
#include "io/support/XmlValidation.h"
#include "score/support/ScoreInvariants.h"
#include "support/TempDir.h"

using namespace melodeck;
using namespace io_test;
namespace fs = std::filesystem;

namespace {

const fs::path kGolden = "tests/io/musicxml/data/WalkingScore.musicxml";

std::string ExportedText(const Score& score) {
  return MusicXml::MusicXmlWriter::GetXmlScore(MusicXml::MusicXmlScoreExporter::Export(score, 960, FixedDate));
}

// MELODECK_UPDATE_GOLDEN=1 writes the golden file anew.
TEST(MusicXmlExportGoldenTest, TheTextIsPinnedLineByLine) {
  UseEnglish();
  const ScorePtr score = WalkingScore();
  ASSERT_TRUE(score_test::ScoreIsValid(*score));
  const std::string text = ExportedText(*score);
  // The write comes before the comparison, so an updating run compares the text with what it has
  // just written.
  if (std::getenv("MELODECK_UPDATE_GOLDEN")) WriteFile(kGolden, text);
  EXPECT_EQ(text, ReadFile(kGolden)) << "diff against " << kGolden;

  testing_support::TempDir dir;
  const fs::path file = dir.path() / "WalkingScore.musicxml";
  WriteFile(file, text);
  if (XmlValidation::Available()) {
    EXPECT_TRUE(XmlValidation::ValidatesAsMusicXml({file}));
  }

  const ScorePtr back = MusicXml::MusicXmlFiles::ImportText(text);
  // The file has an empty title and no author; the score had none.
  back->Title = score->Title;
  back->Author = score->Author;
  EXPECT_TRUE(ScoresEqual(*back, *score));
}

}  // namespace
