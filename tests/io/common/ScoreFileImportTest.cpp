/*
 * Checks how an import picks its reader, what it changes on the score it gets back, and how
 * failures reach the user. Lambdas stand in for the readers, so the paths need not exist. One
 * helper runs the import and gathers either the score or the message and log level of the
 * exception, and the tests compare these.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/io/IOException.h"
#include "io/common/ImportFailedException.h"
#include "io/common/ScoreFileImport.h"
#include "io/common/UnknownClefException.h"
#include "io/support/IoTestSupport.h"

using namespace melodeck;

namespace {

class ScoreFileImportTest : public ::testing::Test {
 protected:
  void SetUp() override { io_test::UseEnglish(); }
};

struct Outcome {
  std::string message;
  FailureLog log = FailureLog::None;
  ScorePtr score;
};

// On failure the score stays null and the message is filled; on success it is the other way round.
// Only ImportFailedException is caught, so any other type that got out of Import would fail the
// test.
Outcome ImportWith(const std::string& path, const ScoreFileImport::Reader& reader) {
  Outcome outcome;
  try {
    outcome.score = ScoreFileImport::Import(FileSystemPathWrapper(path), {{".xml", reader}, {".mid", reader}});
  } catch (const ImportFailedException& e) {
    outcome.message = e.what();
    outcome.log = e.Log();
  }
  return outcome;
}

ScorePtr Titled(std::optional<std::string> title) {
  auto score = std::make_shared<Score>(std::vector<PartPtr>{});
  score->Title = std::move(title);
  // The colour is set here so that a test can see the import clear it.
  score->HexColor = "#52b747";
  return score;
}

TEST_F(ScoreFileImportTest, ChoosesTheReaderByTheLowerCasedExtension) {
  std::string readFrom;
  const auto reader = [&](const FileSystemPathWrapper& path) {
    readFrom = path.GetPath();
    return Titled("Title");
  };
  // The extension is lower-cased only for the lookup: ".XML" finds the reader under ".xml", while
  // the reader still gets the path as written.
  EXPECT_TRUE(ImportWith("/m/Song.XML", reader).score);
  EXPECT_EQ(readFrom, "/m/Song.XML");
  EXPECT_TRUE(ImportWith("/m/Song.Mid", reader).score);
  // Only the last extension counts, so "Song.xml.bak" is looked up as ".bak" and refused.
  for (const char* path : {"/m/Song.txt", "/m/Song", "/m/Song.xml.bak"}) {
    const Outcome outcome = ImportWith(path, reader);
    EXPECT_FALSE(outcome.score) << path;
    EXPECT_EQ(outcome.message, "This file type is not supported. The import failed.");
    EXPECT_EQ(outcome.log, FailureLog::None);
  }
}

TEST_F(ScoreFileImportTest, ClearsTheColourAndTitlesAnUntitledScoreByTheFileName) {
  const Outcome titled = ImportWith("/m/Song.xml", [](const FileSystemPathWrapper&) { return Titled("Ode"); });
  EXPECT_EQ(titled.score->Title, "Ode");
  EXPECT_FALSE(titled.score->HexColor);
  // A missing title and an empty one are different values of the optional, and both must be
  // replaced by the file name without its extension.
  for (const std::optional<std::string>& title : {std::optional<std::string>(), std::optional<std::string>("")}) {
    const Outcome untitled = ImportWith("/m/My Song.xml", [&](const FileSystemPathWrapper&) { return Titled(title); });
    EXPECT_EQ(untitled.score->Title, "My Song");
  }
}

TEST_F(ScoreFileImportTest, FailuresBecomeTheUsersMessage) {
  struct Case {
    ScoreFileImport::Reader reader;
    const char* message;
    FailureLog log;
  };
  // Known causes get a message of their own. The rest, including a reader that returns null, share
  // the "unexpected error" text and are logged as warnings. An unknown clef is explained to the
  // user but not logged.
  const Case cases[] = {
      {[](const FileSystemPathWrapper&) -> ScorePtr { throw engine::IOException("Cannot open '/m/a.xml'"); },
       "The file could not be read. The import failed.", FailureLog::Warning},
      {[](const FileSystemPathWrapper&) -> ScorePtr { throw UnknownClefException(4); },
       "Measure 4 has a clef this app does not know. The import failed.", FailureLog::None},
      {[](const FileSystemPathWrapper&) -> ScorePtr { throw std::out_of_range("index 9"); },
       "An unexpected error occurred. The import failed.", FailureLog::Warning},
      {[](const FileSystemPathWrapper&) -> ScorePtr { return nullptr; },
       "An unexpected error occurred. The import failed.", FailureLog::Warning},
      {[](const FileSystemPathWrapper&) -> ScorePtr {
         // An ImportFailedException from the reader must come through with its own text and log
         // level, not wrapped in a general message.
         throw ImportFailedException("Its own text.", "cause", FailureLog::None);
       },
       "Its own text.", FailureLog::None},
  };
  for (const Case& c : cases) {
    const Outcome outcome = ImportWith("/m/a.xml", c.reader);
    EXPECT_FALSE(outcome.score);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.log, c.log);
  }
}

}  // namespace
