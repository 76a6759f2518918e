/*
 * Loads the bundled scores through the resource lookup, parses and imports them, and compares the
 * result with the expected staves, measures and key. Where a schema validator is available the
 * files are also validated, so on a machine without one a pass speaks for the import alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Resources.h"
#include "io/musicxml/MusicXmlParser.h"
#include "io/musicxml/MusicXmlScoreImporter.h"
#include "io/support/XmlValidation.h"
#include "score/Measure.h"
#include "score/Part.h"
#include "score/Staff.h"
#include "support/TempDir.h"

using namespace melodeck;

namespace {

// Two staves here still belong to a single part, as the test expects one part in both scores. The
// fifths value is MusicXML's key count: 0 has no sharps or flats, 1 has one sharp.
struct ReadyMade {
  const char* path;
  size_t staves;
  int fifths;
};

// The two ready-made projects: valid MusicXML 4.0 that the import turns into a whole score.
TEST(DefaultScoresTest, TheReadyMadeScoresValidateAndImportWhole) {
  testing_support::TempDir copies;
  for (const ReadyMade& score : {ReadyMade{"Scores/Larkspin Main Theme", 2, 0}, ReadyMade{"Scores/Ode to Joy", 1, 1}}) {
    SCOPED_TRACE(score.path);
    const std::optional<std::filesystem::path> file = engine::Resources::Locate(score.path, {".musicxml"});
    ASSERT_TRUE(file.has_value());
    const std::string text = io_test::ReadFile(*file);
    auto document = MusicXml::MusicXmlParser::GetScore(text);
    ScorePtr imported = MusicXml::MusicXmlScoreImporter::Import(*document);
    ASSERT_EQ(imported->Parts.size(), 1u);
    ASSERT_EQ(imported->AllStaves.size(), score.staves);
    for (const auto& staff : imported->AllStaves) {
      ASSERT_EQ(staff->Measures.size(), 16u);
      EXPECT_EQ(staff->Measures.front()->KeySignature.Fifths, score.fifths);
      for (const MeasurePtr& measure : staff->Measures) EXPECT_FALSE(measure->Notes.empty());
    }
    if (io_test::XmlValidation::Available()) {
      // Both copies share one folder, and copy_file throws when the target exists, so the scores
      // need different file names.
      const std::filesystem::path copy = copies.path() / file->filename();
      std::filesystem::copy_file(*file, copy);
      EXPECT_TRUE(io_test::XmlValidation::ValidatesAsMusicXml({copy}));
    }
  }
}

}  // namespace
