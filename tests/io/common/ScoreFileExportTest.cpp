/*
 * Checks how an export picks its writer and what the user is told when it fails. Each test passes
 * a small lambda as the writer, and one helper runs the export and turns the result or the caught
 * exception into a message and a log level to compare. No score file is written, as the lambdas
 * only note the path or throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/io/IOException.h"
#include "io/common/ExportFailedException.h"
#include "io/common/ScoreFileExport.h"
#include "io/support/IoTestSupport.h"

using namespace melodeck;

namespace {

struct Outcome {
  // The text "written" stays only if Export returns without throwing, so it marks success in the
  // checks.
  std::string message = "written";
  FailureLog log = FailureLog::None;
};

Outcome ExportWith(const std::string& path, const ScoreFileExport::Writer& writer) {
  io_test::UseEnglish();
  Outcome outcome;
  const Score score(std::vector<PartPtr>{});
  try {
    // Both extensions share one writer. An exception of another type than the one caught below
    // would leave the helper and fail the test.
    ScoreFileExport::Export(score, FileSystemPathWrapper(path), {{".xml", writer}, {".mxl", writer}});
  } catch (const ExportFailedException& e) {
    outcome.message = e.what();
    outcome.log = e.Log();
  }
  return outcome;
}

TEST(ScoreFileExportTest, ChoosesTheWriterByTheExtensionAsWritten) {
  std::string written;
  const auto writer = [&](const Score&, const FileSystemPathWrapper& path) { written = path.GetPath(); };
  EXPECT_EQ(ExportWith("/m/Song.mxl", writer).message, "written");
  EXPECT_EQ(written, "/m/Song.mxl");
  // The lookup does not fold case: ".mxl" finds a writer, but ".MXL" and ".Xml" are refused just
  // like ".pdf" or no extension.
  for (const char* path : {"/m/Song.MXL", "/m/Song.Xml", "/m/Song.pdf", "/m/Song"}) {
    written.clear();
    const Outcome outcome = ExportWith(path, writer);
    EXPECT_EQ(outcome.message, "This file type is not supported. The export failed.") << path;
    EXPECT_EQ(outcome.log, FailureLog::None);
    EXPECT_TRUE(written.empty());
  }
}

TEST(ScoreFileExportTest, AnyOtherFailureIsAWriteError) {
  for (const ScoreFileExport::Writer& writer : std::vector<ScoreFileExport::Writer>{
           [](const Score&, const FileSystemPathWrapper&) { throw engine::IOException("Cannot write"); },
           [](const Score&, const FileSystemPathWrapper&) { throw std::runtime_error("no parts"); }}) {
    const Outcome outcome = ExportWith("/m/Song.xml", writer);
    EXPECT_EQ(outcome.message, "The file could not be written. The export failed.");
    EXPECT_EQ(outcome.log, FailureLog::Warning);
  }
}

}  // namespace
