/*
 * Imports files from disk through the general file import with the MusicXML readers, and pins the
 * fallback title, the user's message and the log level that goes with a failure. The tests write
 * their bytes into the fixture's temporary directory and pass the path on. A helper turns the
 * outcome into a string, so success and failure can be compared in the same way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "io/common/ImportFailedException.h"
#include "io/common/ScoreFileImport.h"
#include "io/musicxml/MusicXmlFiles.h"
#include "io/musicxml/MusicXmlFixtures.h"
#include "io/support/IoTestSupport.h"
#include "support/TempDir.h"

using namespace melodeck;
using namespace io_test;
namespace fs = std::filesystem;

namespace {

class MusicXmlFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { UseEnglish(); }

  FileSystemPathWrapper Write(const std::string& name, const std::string& bytes) {
    const fs::path file = dir_.path() / name;
    WriteFile(file, bytes);
    return FileSystemPathWrapper(file.string());
  }

  // The user's message of a failed import; "imported" when a score came out.
  static std::string FailureOf(const FileSystemPathWrapper& path, FailureLog* log = nullptr) {
    // Only ImportFailedException becomes text; another exception leaves the helper and fails the
    // test. The log is written on failure alone, so after a success it still holds the caller's
    // old value.
    try {
      (void)ScoreFileImport::Import(path, MusicXml::MusicXmlFiles::Readers());
    } catch (const ImportFailedException& e) {
      if (log) *log = e.Log();
      return e.what();
    }
    return "imported";
  }

  testing_support::TempDir dir_;
};

const std::string kUnknownError = "An unexpected error occurred. The import failed.";

TEST_F(MusicXmlFilesTest, ReadsByTheLowerCasedExtension) {
  const std::string text = OneMeasure(Quarter());
  for (const char* name : {"Song.xml", "Song.XML", "Song.musicxml", "Song.MusicXML"}) {
    const ScorePtr score = ScoreFileImport::Import(Write(name, text), MusicXml::MusicXmlFiles::Readers());
    ASSERT_TRUE(score) << name;
    EXPECT_EQ(score->Title, "Song") << "a file without title is named after the file";
    EXPECT_FALSE(score->HexColor);
  }
  // Starts at Warning so that the expected None must have come from the caught exception.
  FailureLog log = FailureLog::Warning;
  EXPECT_EQ(FailureOf(Write("Song.txt", text), &log), "This file type is not supported. The import failed.");
  EXPECT_EQ(log, FailureLog::None);
  EXPECT_EQ(FailureOf(Write("Song", text)), "This file type is not supported. The import failed.");
}

TEST_F(MusicXmlFilesTest, KeepsTheFilesTitle) {
  const std::string text = PartWise(MeasureXml(kAttributes), "<work><work-title>Ode</work-title></work>" + kPartList);
  EXPECT_EQ(ScoreFileImport::Import(Write("x.xml", text), MusicXml::MusicXmlFiles::Readers())->Title, "Ode");
}

TEST_F(MusicXmlFilesTest, FailuresCarryTheUsersMessage) {
  FailureLog log = FailureLog::None;
  EXPECT_EQ(FailureOf(FileSystemPathWrapper((dir_.path() / "missing.xml").string()), &log),
            "The file could not be read. The import failed.");
  EXPECT_EQ(log, FailureLog::Warning);

  // The document is well formed but its part is empty. That is a message for the user and is not
  // logged, while the missing file above gives a warning.
  EXPECT_EQ(FailureOf(Write("a.xml", PartWise("")), &log), "Part P1 has no measures. The import failed.");
  EXPECT_EQ(log, FailureLog::None);

  const std::string g3 = "<attributes><divisions>1</divisions><clef><sign>G</sign><line>3</line></clef></attributes>";
  EXPECT_EQ(FailureOf(Write("b.xml", PartWise(MeasureXml(g3)))), "Measure 1 has a clef this app does not know. The import failed.");

  // In order: a tag that is cut off, a step in lower case, an unknown note type, and a tie without
  // its type attribute. The user sees one general message for all four, and the log level is
  // raised to Warning.
  for (const std::string& text : {std::string("<score-partwise"), OneMeasure(Quarter("c")),
                                  OneMeasure("<note><rest/><duration>1</duration><type>sixteenthish</type></note>"),
                                  OneMeasure("<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration>"
                                             "<tie/><type>half</type></note>")}) {
    EXPECT_EQ(FailureOf(Write("c.xml", text), &log), kUnknownError) << text;
    EXPECT_EQ(log, FailureLog::Warning);
  }
}

TEST_F(MusicXmlFilesTest, AFileCutAtAnyElementBoundaryFailsAsAnUnknownError) {
  const std::string text =
      OneMeasure(Quarter() + "<backup><duration>1</duration></backup>" +
                 Quarter("E", 4, "<notations><slur type=\"start\"/></notations>") +
                 "<barline location=\"right\"><bar-style>light-heavy</bar-style></barline>");
  int cuts = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    // Keeps the places where a tag begins or has just ended. In "<a>1</a>" these are 0, 3 and 4.
    // The cut at 0 gives an empty file, and the uncut text is tried after the loop.
    if (text[at] != '<' && (at == 0 || text[at - 1] != '>')) continue;
    ++cuts;
    EXPECT_EQ(FailureOf(Write("cut.xml", text.substr(0, at))), kUnknownError) << text.substr(0, at);
  }
  // Without this bound the loop could pass after testing next to nothing.
  EXPECT_GT(cuts, 40);
  EXPECT_EQ(FailureOf(Write("whole.xml", text)), "imported");
}

}  // namespace
