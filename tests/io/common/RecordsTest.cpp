/*
 * Checks the pieces that import and export share: the table from export type to extension and type
 * identifier, the user's messages, the splitting of paths, and the reading and writing of files.
 * SetUp switches the texts to English before each test, because messages are compared word for
 * word. Tests that touch the disk work in the fixture's temporary folder. The write tests rest on
 * one rule: the old file stays whole until its replacement is complete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/io/IOException.h"
#include "io/common/ExportTypeExtensions.h"
#include "io/common/ExportUnsupportedFileTypeException.h"
#include "io/common/FileSystemPathWrapper.h"
#include "io/common/ImportUnsupportedFileTypeException.h"
#include "io/common/UnknownClefException.h"
#include "io/support/IoTestSupport.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/TempDir.h"

using namespace melodeck;
namespace fs = std::filesystem;

namespace {

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { io_test::UseEnglish(); }
  testing_support::TempDir dir_;
};

TEST_F(RecordsTest, ExportTypesMapToTheirExtensionAndTypeIdentifier) {
  struct Case {
    ExportType type;
    const char* extension;
    const char* uti;
  };
  const Case cases[] = {
      {ExportType::PDF, "pdf", "com.adobe.pdf"},
      {ExportType::PDFWithFaces, "pdf", "com.adobe.pdf"},
      {ExportType::MusicXML, "xml", "org.w3c.music-notation.musicxml.uncompressed"},
      {ExportType::CompressedMusicXML, "mxl", "org.w3c.music-notation.musicxml"},
      {ExportType::Midi, "mid", "public.midi-audio"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExportTypeExtensions::GetExtensionsFromExportType(c.type), std::vector<std::string>{c.extension});
    EXPECT_EQ(ExportTypeExtensions::GetUTIFromExportType(c.type), c.uti);
  }
  // EXPECT_THROW would check only the exception's type. The try block also reaches its text, where
  // the number cast to an ExportType must come back as 7.
  try {
    (void)ExportTypeExtensions::GetUTIFromExportType(static_cast<ExportType>(7));
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unknown ExportType 7");
  }
  EXPECT_THROW((void)ExportTypeExtensions::GetExtensionsFromExportType(static_cast<ExportType>(-1)),
               std::invalid_argument);
}

TEST_F(RecordsTest, MessagesAreTheUsersWholeText) {
  EXPECT_STREQ(ImportUnsupportedFileTypeException().what(), "This file type is not supported. The import failed.");
  EXPECT_STREQ(ExportUnsupportedFileTypeException().what(), "This file type is not supported. The export failed.");
  EXPECT_STREQ(UnknownClefException(3).what(), "Measure 3 has a clef this app does not know. The import failed.");
}

TEST_F(RecordsTest, PathPiecesKeepTheirCase) {
  struct Case {
    const char* path;
    const char* name;
    const char* extension;
  };
  // The split is at the last dot of the last path part: "Song.tar.xml" gives "Song.tar" and
  // ".xml", and the dot in "/music.d" does not count. The last two cases differ from
  // std::filesystem::path, which gives "." as the extension of "Song." and ".xml" as the stem of
  // ".xml".
  const Case cases[] = {
      {"/music/Song.MXL", "Song", ".MXL"},
      {"/music/Song.tar.xml", "Song.tar", ".xml"},
      {"/music.d/Song", "Song", ""},
      {"Song.", "Song", ""},
      {"/music/.xml", "", ".xml"},
  };
  for (const Case& c : cases) {
    const FileSystemPathWrapper path(c.path);
    EXPECT_EQ(path.GetPath(), c.path);
    EXPECT_EQ(path.GetFileNameWithoutExtension(), c.name) << c.path;
    EXPECT_EQ(path.GetExtension(), c.extension) << c.path;
  }
}

TEST_F(RecordsTest, WritesAndReadsWholeFiles) {
  const FileSystemPathWrapper path((dir_.path() / "a.txt").string());
  path.WriteAllText("first, longer text");
  // The second text is much shorter than the first, so a write that did not replace the whole file
  // would leave a tail of the old text behind.
  path.WriteAllText("ü");
  EXPECT_EQ(path.ReadAllText(), "ü");
  path.WriteAllBytes({0, 1, 2});
  // The explicit length of 3 is needed, since a string built from the bare literal would end at
  // its first zero byte.
  EXPECT_EQ(path.ReadAllText(), std::string("\0\1\2", 3));
  auto in = path.OpenRead();
  EXPECT_EQ(in->get(), 0);
  EXPECT_THROW((void)FileSystemPathWrapper((dir_.path() / "missing").string()).ReadAllText(), engine::IOException);
}

TEST_F(RecordsTest, AStreamReplacesTheFileOnlyWhenCommitted) {
  const fs::path file = dir_.path() / "song.mid";
  const FileSystemPathWrapper path(file.string());
  path.WriteAllText("old contents");
  {
    // The inner block ends the stream's life without a commit, so the check after it sees what the
    // destructor leaves behind.
    FileWriteStream stream = path.OpenWrite();
    stream.Stream() << "half";
    EXPECT_EQ(path.ReadAllText(), "old contents");
  }
  EXPECT_EQ(path.ReadAllText(), "old contents") << "a stream dropped without commit keeps the old file";
  {
    FileWriteStream stream = path.OpenWrite();
    stream.Stream() << "broken";
    // Setting badbit by hand stands in for a write that failed earlier. Commit must notice the
    // stream's state and throw instead of replacing the file.
    stream.Stream().setstate(std::ios::badbit);
    EXPECT_THROW(stream.Commit(), engine::IOException);
  }
  EXPECT_EQ(path.ReadAllText(), "old contents") << "a failed stream keeps the old file";
  {
    FileWriteStream stream = path.OpenWrite();
    stream.Stream() << "new";
    stream.Commit();
    EXPECT_TRUE(stream.IsCommitted());
  }
  EXPECT_EQ(path.ReadAllText(), "new");
  // One stream was dropped, one failed and one was committed, so a leftover from any of the three
  // would raise the count above the single song.mid.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_.path())) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file is left";
}

TEST_F(RecordsTest, EveryWriteFaultKeepsTheOldFile) {
  const FileSystemPathWrapper path((dir_.path() / "song.xml").string());
  path.WriteAllText("old contents");
  testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(dir_.path(), [&] {
    path.WriteAllText("new and longer contents");
    return true;
  });
  // The same check runs for a committed stream, since WriteAllText and OpenWrite are separate ways
  // to replace a file.
  testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(dir_.path(), [&] {
    FileWriteStream stream = path.OpenWrite();
    stream.Stream() << "new and longer contents";
    stream.Commit();
    return true;
  });
  EXPECT_EQ(path.ReadAllText(), "old contents");
}

}  // namespace
