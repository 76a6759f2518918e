/*
 * Drives the score import from the file browser to the caller's handler, with files written into
 * the fixture's directory. Each test registers a handler through ImportScore, calls Open and then
 * confirms or cancels in the browser. What reached the handler is compared with the message shown,
 * the state of the browser and the settings in memory and on disk. The tests cover failing
 * imports, a successful one whose path is remembered, and the file types on offer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "io/ScoreImporter.h"
#include "io/common/FileSystemPathWrapper.h"
#include "io/musicxml/ArchiverMXL.h"
#include "io/support/FlowTestSupport.h"
#include "support/LogCapture.h"

using namespace melodeck;
namespace fs = std::filesystem;

namespace {

// One measure of 4/4 holding a whole note: at 1 division per quarter its duration of 4 fills the
// measure. An empty title leaves out the whole work element, and the clef text goes between the
// clef tags as given, so a test can pass a combination the importer rejects.
std::string MusicXml(const std::string& title, const std::string& clef = "<sign>G</sign><line>2</line>") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.0\">" +
         (title.empty() ? std::string() : "<work><work-title>" + title + "</work-title></work>") +
         "<part-list><score-part id=\"P1\"><part-name>Flute</part-name></score-part></part-list><part id=\"P1\">"
         "<measure number=\"1\"><attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
         "<beat-type>4</beat-type></time><clef>" +
         clef +
         "</clef></attributes><note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><type>whole</type>"
         "</note></measure></part></score-partwise>";
}

struct Imported {
  ScorePtr score;
  std::string path;
};

class ImportFlowTest : public ::testing::Test, public flow_test::FlowFixture {
 protected:
  void Import(const std::string& name) {
    ScoreImporter::ImportScore([this](const ScorePtr& score, const FileSystemPathWrapper& path) {
      // Recorded before the throw below, so a call whose handler fails still counts.
      calls.push_back({score, path.GetPath()});
      if (throwOnce) {
        // Cleared before throwing, so the second call, which reports the failure with a null
        // score, gets through.
        throwOnce = false;
        throw std::runtime_error("the caller could not install the score");
      }
    });
    Open();
    ConfirmIn(dir.path(), name);
  }

  std::vector<Imported> calls;
  bool throwOnce = false;
};

TEST_F(ImportFlowTest, EachFailureShowsItsTextAndHandsOnNoScore) {
  Write("notes.txt", "just words");
  Write("broken.xml", "<score-partwise version=\"3.0\"></score-partwise>");
  Write("clef.xml", MusicXml("Clefs", "<sign>G</sign><line>4</line>"));
  Write("broken.mid", "MThd but nothing more");
  Write("fine.xml", MusicXml("Fine"));
  struct Row {
    const char* name;
    const char* text;
    const char* logged;  // what the warning says of the cause, or none
    bool throwing;       // the caller's handler throws
  };
  // missing.xml is left out of the files written above, and fine.xml is a valid score that fails
  // only through its handler. A null logged also means that the row expects no warning at all.
  const Row rows[] = {
      {"notes.txt", "This file type is not supported. The import failed.", nullptr, false},
      {"missing.xml", "The file could not be read. The import failed.", "missing.xml", false},
      {"broken.xml", "The file has no part list. The import failed.", nullptr, false},
      {"clef.xml", "Measure 1 has a clef this app does not know. The import failed.", nullptr, false},
      {"broken.mid", "An unexpected error occurred. The import failed.", "header chunk", false},
      {"fine.xml", "An unexpected error occurred. The import failed.", "the caller could not install the score", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    calls.clear();
    throwOnce = row.throwing;
    // A capture for each row keeps the warnings of one row out of the count of the next.
    testing_support::LogCapture log;
    Import(row.name);
    EXPECT_EQ(ShownMessage(), row.text);
    EXPECT_EQ(log.Count(engine::LogType::Warning) > 0, row.logged != nullptr);
    if (row.logged != nullptr) {
      EXPECT_TRUE(log.Contains(row.logged)) << "the cause behind the message is logged";
    }
    // A handler that throws is called again with a null score, so fine.xml records 2 calls and the
    // other rows 1.
    ASSERT_EQ(calls.size(), row.throwing ? 2u : 1u);
    EXPECT_EQ(calls.back().score, nullptr);
    EXPECT_EQ(calls.back().path, (dir.path() / row.name).string());
    EXPECT_NE(Browser(), nullptr) << "the browser stays open for another try";
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(UserSettings::Active->LastImportPath, "");
    EXPECT_EQ(SavedSettings(), "");
    Dismiss();
    // The failed import leaves its browser open, so remaining dialogs are cleared before the next
    // row opens its own.
    for (auto* d : engine::GameObject::FindObjectsOfType<Dialog>()) d->Destroy();
    Step(2);
  }
}

TEST_F(ImportFlowTest, ACapitalisedMxlImportsTitledByItsFileNameWithoutColourTag) {
  // Without a title in the document the score has to take its title from the file name, less the
  // extension. The capital letters check that the extension is matched whatever its case.
  melodeck::MusicXml::ArchiverMXL::CompressXML(FileSystemPathWrapper((dir.path() / "Song.MXL").string()), MusicXml(""));
  Import("Song.MXL");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_NE(calls[0].score, nullptr);
  EXPECT_EQ(calls[0].score->Title.value_or(""), "Song");
  EXPECT_FALSE(calls[0].score->HexColor.has_value());
  EXPECT_EQ(ShownMessage(), "");
  EXPECT_EQ(Browser(), nullptr) << "success closes the browser";
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(UserSettings::Active->LastImportPath, (dir.path() / "Song.MXL").string());
  EXPECT_NE(SavedSettings().find("Song.MXL"), std::string::npos);

  // The same path again: nothing to save. The next browser starts in its folder.
  fs::remove(UserSettings::UserFilePath(UserSettings::Active->Name));
  // Import is not used here because the browser's folder has to be looked at before a file is
  // confirmed.
  ScoreImporter::ImportScore([this](const ScorePtr& score, const FileSystemPathWrapper& path) { calls.push_back({score, path.GetPath()}); });
  Open();
  ASSERT_NE(Browser(), nullptr);
  EXPECT_EQ(Browser()->currentDirectory(), dir.path());
  // Only the bare name is entered, so the file is found through the folder the browser started in.
  Browser()->fileNameInputField->set_text("Song.MXL");
  Click(*Browser()->confirmButton);
  Step(60);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[1].score, nullptr);
  // The settings file was removed before this second import, so a save would have brought the text
  // back.
  EXPECT_EQ(SavedSettings(), "") << "saved only when the path changed";
}

TEST_F(ImportFlowTest, TheBrowserOffersAllMusicXmlAndMidiFiles) {
  ScoreImporter::ImportScore([](const ScorePtr&, const FileSystemPathWrapper&) {});
  Open();
  FileBrowserDialog* browser = Browser();
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->isExport());
  const auto& options = browser->fileTypesDropdown->options;
  ASSERT_EQ(options.size(), 3u);
  EXPECT_EQ(options[0].text, "All files");
  EXPECT_EQ(options[1].text, "MusicXML files (.xml, .musicxml, .mxl)");
  EXPECT_EQ(options[2].text, "MIDI files (.mid, .midi)");
  EXPECT_EQ(browser->fileNameInputField->text(), "");
  // Cancelling ends the flow without a call.
  Click(*browser->CancelButton);
  Close();
  EXPECT_EQ(Browser(), nullptr);
}

}  // namespace
