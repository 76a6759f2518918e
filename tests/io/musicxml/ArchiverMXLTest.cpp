/*
 * Checks that compressed MusicXML archives are written and read as they should be. Round trips
 * through ArchiverMXL are backed up by a look at the stored entries with libzip or the zipinfo and
 * unzip commands, where these are installed. Archives in the style of other programs, and broken
 * ones, are built entry by entry with Archive, then read directly for the exact exception and
 * through ImportFailure for the message a user would see. Each test works in a temporary folder of
 * its own.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/IOException.h"
#include "io/common/ImportFailedException.h"
#include "io/common/ScoreFileImport.h"
#include "io/musicxml/ArchiverMXL.h"
#include "io/musicxml/MusicXmlFiles.h"
#include "io/musicxml/MusicXmlFixtures.h"
#include "io/musicxml/MusicXmlFormatException.h"
#include "io/support/IoTestSupport.h"
#include "io/support/XmlValidation.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/TempDir.h"

using namespace melodeck;
using namespace melodeck::MusicXml;
using namespace io_test;
namespace fs = std::filesystem;

namespace {

class ArchiverMXLTest : public ::testing::Test {
 protected:
  // The import's messages are compared with English literals, so the language has to be set before
  // each test.
  void SetUp() override { UseEnglish(); }

  [[nodiscard]] fs::path PathOf(const std::string& name) const { return dir_.path() / name; }

  // An archive of the given entries, stored as given, written by libzip.
  fs::path Archive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    const fs::path file = PathOf(name);
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_TRUE(archive);
    for (const auto& [entry, text] : entries) {
      // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
      // zip_close. The texts must live until then, which they do, as entries is held by reference
      // for the whole call.
      zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
      EXPECT_GE(zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return file;
  }

  // The output of a shell command, or none when it failed.
  static std::optional<std::string> Output(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    // A command that ran but ended with an error gives none too, so its partial output is not
    // taken for a result.
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
  }

  static std::string Container(const std::string& rootfiles) {
    return "<?xml version=\"1.0\"?><container><rootfiles>" + rootfiles + "</rootfiles></container>";
  }

  testing_support::TempDir dir_;
};

const std::string kScore = OneMeasure(Quarter("G"));
const std::string kUnknownError = "An unexpected error occurred. The import failed.";

// Returns the message of a failed import, or "imported", so one comparison covers both outcomes.
// Exceptions of another type pass through and fail the test.
std::string ImportFailure(const fs::path& file) {
  try {
    (void)ScoreFileImport::Import(FileSystemPathWrapper(file.string()), MusicXmlFiles::Readers());
  } catch (const ImportFailedException& e) {
    return e.what();
  }
  return "imported";
}

TEST_F(ArchiverMXLTest, WritesTheContainerAndTheScoreEntryNamedAfterTheFile) {
  const fs::path file = PathOf("Song.mxl");
  ArchiverMXL::CompressXML(FileSystemPathWrapper(file.string()), kScore);
  EXPECT_EQ(ArchiverMXL::DecompressXML(FileSystemPathWrapper(file.string())), kScore);
  // The round trip above needs no outside tool and is checked first; only the look inside the
  // archive is skipped.
  if (std::system("command -v zipinfo > /dev/null 2>&1") != 0) GTEST_SKIP() << "zipinfo is missing";

  const std::string quoted = "'" + file.string() + "'";
  EXPECT_EQ(Output("zipinfo -1 " + quoted), "META-INF/container.xml\nSong.xml\n");
  const std::optional<std::string> listing = Output("zipinfo " + quoted);
  ASSERT_TRUE(listing);
  size_t deflated = 0;
  // Counts the entries that zipinfo lists as deflated. There are two entries, so 2 means that
  // neither is merely stored.
  for (size_t at = listing->find(" def"); at != std::string::npos; at = listing->find(" def", at + 1)) ++deflated;
  EXPECT_EQ(deflated, 2u) << *listing;
  for (const char* entry : {"META-INF/container.xml", "Song.xml"}) {
    const std::optional<std::string> bytes = Output("unzip -p " + quoted + " '" + entry + "'");
    ASSERT_TRUE(bytes) << entry;
    // Both entries start with the UTF-8 byte order mark, which is why the container's text is
    // compared from its fourth byte on below.
    EXPECT_EQ(bytes->substr(0, 3), "\xEF\xBB\xBF") << entry;
  }
  const std::optional<std::string> container = Output("unzip -p " + quoted + " META-INF/container.xml");
  EXPECT_EQ(container->substr(3), ArchiverMXL::ContainerText("Song.xml"));
  EXPECT_EQ(ArchiverMXL::ContainerText("Song.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<container>\r\n\t<rootfiles>\r\n"
            "\t\t<rootfile full-path=\"Song.xml\" />\r\n\t</rootfiles>\r\n</container>");
}

TEST_F(ArchiverMXLTest, NamesThatNeedEscapingReadBack) {
  // The entry name comes from the file name and also stands in an XML attribute of the container.
  // Characters such as & and < must be escaped there and unescaped on reading, or the score entry
  // is not found.
  for (const char* name : {"Songs & Dances.mxl", "\"Quoted\" <1>.mxl", "Für Elise.mxl"}) {
    const fs::path file = PathOf(name);
    ArchiverMXL::CompressXML(FileSystemPathWrapper(file.string()), kScore);
    EXPECT_EQ(ArchiverMXL::DecompressXML(FileSystemPathWrapper(file.string())), kScore) << name;
    EXPECT_EQ(ImportFailure(file), "imported") << name;
    // Only the schema check depends on outside tools, so continue goes on to the next name with
    // the round trip already tested.
    if (!XmlValidation::Available() || std::system("command -v unzip > /dev/null 2>&1") != 0) continue;
    const fs::path container = PathOf("container.xml");
    // When unzip fails, an empty file is written, which is no valid XML and so fails the check
    // below.
    WriteFile(container, Output("unzip -p '" + file.string() + "' META-INF/container.xml").value_or(""));
    EXPECT_TRUE(XmlValidation::ValidatesAsContainer({container})) << name;
  }
}

TEST_F(ArchiverMXLTest, AFileNameThatIsNoUtf8OrHasControlsGivesAnEntryNameTheContainerNamesAlike) {
  struct Case {
    std::string file;
    // Bytes that are no UTF-8 each become U+FFFD (EF BF BD): the cut-off pair E6 A2 gives two of
    // them, and the bracket after C3 stays. Control characters, including tab, line breaks and 7F,
    // are left out, so "Tab\tLine\n" becomes "TabLine".
    std::string entry;
  } cases[] = {{"Lied\xFF.mxl", "Lied\xEF\xBF\xBD.xml"},
               {"\xC3(\xE6\xA2.mxl", "\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD.xml"},
               {"Bell\x07 Tab\tLine\n.mxl", "Bell TabLine.xml"},
               {"Del\x7F\r.mxl", "Del.xml"}};
  for (const Case& c : cases) {
    const fs::path file = PathOf(c.file);
    ArchiverMXL::CompressXML(FileSystemPathWrapper(file.string()), kScore);
    EXPECT_EQ(ArchiverMXL::DecompressXML(FileSystemPathWrapper(file.string())), kScore);
    EXPECT_EQ(ImportFailure(file), "imported");
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    ASSERT_TRUE(archive);
    ASSERT_EQ(zip_get_num_entries(archive, 0), 2);
    // Entry 0 is the container and entry 1 the score. The raw flag returns the name's stored bytes
    // without any conversion by libzip.
    EXPECT_EQ(std::string(zip_get_name(archive, 1, ZIP_FL_ENC_RAW)), c.entry);
    zip_close(archive);
  }
}

TEST_F(ArchiverMXLTest, AnExportOverALargerFileLeavesExactlyTheNewLength) {
  // The same name in two folders: the entry names, and so the lengths, are the same.
  fs::create_directories(PathOf("fresh"));
  fs::create_directories(PathOf("over"));
  const fs::path fresh = PathOf("fresh/Song.mxl");
  const fs::path over = PathOf("over/Song.mxl");
  ArchiverMXL::CompressXML(FileSystemPathWrapper(fresh.string()), kScore);
  // One MiB, far more than the archive, so bytes left over from the old file would show in the
  // length.
  WriteFile(over, std::string(1 << 20, 'x'));
  ArchiverMXL::CompressXML(FileSystemPathWrapper(over.string()), kScore);
  EXPECT_EQ(fs::file_size(over), fs::file_size(fresh));
}

TEST_F(ArchiverMXLTest, AFailedExportKeepsTheOldFile) {
  const FileSystemPathWrapper file(PathOf("Song.mxl").string());
  // The text is packed as it is, without being parsed, so a plain "old" is enough to recognise the
  // earlier file by.
  ArchiverMXL::CompressXML(file, "old");
  testing_support::ExpectEveryWriteFaultLeavesTheFolderAsItWas(dir_.path(), [&] {
    ArchiverMXL::CompressXML(file, kScore);
    return true;
  });
  EXPECT_EQ(ArchiverMXL::DecompressXML(file), "old");
}

TEST_F(ArchiverMXLTest, ReadsArchivesOfOtherSoftware) {
  const std::string first = "<rootfile full-path=\"scores/a.musicxml\" media-type=\"application/vnd.recordare.musicxml+xml\"/>";
  const std::string second = "<rootfile full-path=\"b.xml\"/>";
  const fs::path twoRoots = Archive("two.mxl", {{"mimetype", "application/vnd.recordare.musicxml"},
                                                {"META-INF/container.xml", Container(first + second)},
                                                {"scores/a.musicxml", kScore},
                                                {"b.xml", "other"}});
  // The first rootfile counts: b.xml, named second, holds "other". Its path has a folder, and the
  // mimetype entry ahead of the container does no harm.
  EXPECT_EQ(ArchiverMXL::DecompressXML(FileSystemPathWrapper(twoRoots.string())), kScore);

  const fs::path withSignature = Archive("bom.mxl", {{"META-INF/container.xml", "\xEF\xBB\xBF" + Container(second)},
                                                     {"b.xml", "\xEF\xBB\xBF" + kScore}});
  const fs::path without = Archive("plain.mxl", {{"META-INF/container.xml", Container(second)}, {"b.xml", kScore}});
  // The byte order mark is taken off the container before parsing and off the score that is
  // returned, so both archives give the same text.
  EXPECT_EQ(ArchiverMXL::DecompressXML(FileSystemPathWrapper(withSignature.string())), kScore);
  EXPECT_EQ(ArchiverMXL::DecompressXML(FileSystemPathWrapper(without.string())), kScore);

  // The file's extension is recognised in capitals too.
  EXPECT_EQ(ImportFailure(Archive("Capital.MXL", {{"META-INF/container.xml", Container(second)}, {"b.xml", kScore}})),
            "imported");
}

TEST_F(ArchiverMXLTest, ArchivesThatHoldNoScoreFailAsTheUnknownError) {
  const std::string score = "<rootfile full-path=\"s.xml\"/>";
  WriteFile(PathOf("text.mxl"), kScore);
  // Each file breaks one step on the way to the score: opening the archive, finding the container,
  // parsing it, finding a rootfile with a path, finding that entry, and unpacking it. Entry names
  // are case-sensitive, so meta-inf and S.xml are not found. The oversized score is one byte over
  // the limit.
  const std::vector<fs::path> files = {
      PathOf("text.mxl"),
      Archive("nocontainer.mxl", {{"s.xml", kScore}}),
      Archive("case.mxl", {{"meta-inf/container.xml", Container(score)}, {"s.xml", kScore}}),
      Archive("norootfiles.mxl", {{"META-INF/container.xml", "<container/>"}, {"s.xml", kScore}}),
      Archive("norootfile.mxl", {{"META-INF/container.xml", Container("")}, {"s.xml", kScore}}),
      Archive("nopath.mxl", {{"META-INF/container.xml", Container("<rootfile/>")}, {"s.xml", kScore}}),
      Archive("noscore.mxl", {{"META-INF/container.xml", Container(score)}, {"S.xml", kScore}}),
      Archive("brokencontainer.mxl", {{"META-INF/container.xml", "<container>"}, {"s.xml", kScore}}),
      Archive("oversized.mxl",
              {{"META-INF/container.xml", Container(score)}, {"s.xml", std::string(ArchiverMXL::MaxEntrySize + 1, ' ')}}),
  };
  for (const fs::path& file : files) {
    EXPECT_THROW((void)ArchiverMXL::DecompressXML(FileSystemPathWrapper(file.string())), MusicXmlFormatException)
        << file.filename();
    EXPECT_EQ(ImportFailure(file), kUnknownError) << file.filename();
  }
  // A missing file is a read error, not a format error, and so gets a message of its own.
  EXPECT_THROW((void)ArchiverMXL::DecompressXML(FileSystemPathWrapper(PathOf("missing.mxl").string())),
               engine::IOException);
  EXPECT_EQ(ImportFailure(PathOf("missing.mxl")), "The file could not be read. The import failed.");
}

TEST_F(ArchiverMXLTest, TheCauseBehindTheUnknownErrorIsKeptForTheLog) {
  const std::string score = "<rootfile full-path=\"s.xml\"/>";
  // A zip bomb: a small archive whose score unpacks past the limit.
  const fs::path bomb =
      Archive("bomb.mxl", {{"META-INF/container.xml", Container(score)}, {"s.xml", std::string(ArchiverMXL::MaxEntrySize + 1, '\0')}});
  // An entry encrypted with a password the import does not know.
  const fs::path encrypted = Archive("locked.mxl", {{"META-INF/container.xml", Container(score)}, {"s.xml", kScore}});
  {
    int error = 0;
    zip_t* archive = zip_open(encrypted.c_str(), 0, &error);
    ASSERT_TRUE(archive);
    // Entry 1 is the score. The container stays readable, so the import gets as far as the locked
    // entry. libzip does the encrypting in zip_close, so that call must succeed as well.
    ASSERT_EQ(zip_file_set_encryption(archive, 1, ZIP_EM_AES_256, "secret"), 0);
    ASSERT_EQ(zip_close(archive), 0);
  }
  const std::pair<fs::path, std::string> cases[] = {
      {bomb, "the entry \"s.xml\" unpacks to more than 64 MiB"},
      {encrypted, "the entry \"s.xml\" is encrypted"},
  };
  for (const auto& [file, cause] : cases) {
    try {
      (void)ScoreFileImport::Import(FileSystemPathWrapper(file.string()), MusicXmlFiles::Readers());
      // Without this line an import that succeeds would pass the test unnoticed.
      ADD_FAILURE() << file.filename() << " imported";
    } catch (const ImportFailedException& e) {
      EXPECT_EQ(std::string(e.what()), kUnknownError);
      // The user sees only the general message, while the cause names the entry. It is searched
      // for as a part, so the cause may hold more text around it.
      EXPECT_NE(e.Cause().find(cause), std::string::npos) << e.Cause();
      EXPECT_EQ(e.Log(), FailureLog::Warning);
    }
  }
}

}  // namespace
