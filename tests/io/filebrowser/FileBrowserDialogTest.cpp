/*
 * Drives the file browser dialog through its widgets on a real temporary folder and checks the
 * listing, the name field, the confirm step, the history and the storage permission. The fixture
 * opens the browser and records each confirmed path in a list together with a callback, through
 * which the test plays the caller and reports success or failure. Frames advance only when a test
 * steps them, so the tests step before they read what a dialog shows or whether it has closed.
 * Unreadable folders come from a fake file layer, while pipes and links are made for real.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/log/LogType.h"
#include "io/filebrowser/FileBrowserColumn_Text.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/StoragePermission.h"
#include "io/filebrowser/support/FileBrowserTestSupport.h"
#include "support/FaultInjectingFileLayer.h"
#include "support/LogCapture.h"

using namespace melodeck;
namespace fs = std::filesystem;
using filebrowser_test::FileBrowserFixture;
using Names = std::vector<std::string>;

namespace {

// Extensions are given without their dot, and an empty list admits every extension. Order matters,
// as the first extension is the one added to a typed name.
const ExtensionFilter kXml{"MusicXML (.xml, .musicxml, .mxl)", {"xml", "musicxml", "mxl"}};
const ExtensionFilter kMid{"MIDI (.mid)", {"mid"}};
const ExtensionFilter kAll{"All files", {}};

class FileBrowserDialogTest : public ::testing::Test, public FileBrowserFixture {};

TEST_F(FileBrowserDialogTest, ListsFoldersAndTheFilesTheFilterAdmits) {
  Write("song.musicxml");
  // The filter compares extensions with their case, so this file is missing from the MusicXML list
  // and appears only under "All files".
  Write("SONG.XML");
  Write("b.mxl");
  Write("tune.mid");
  Write(".hidden.xml");
  fs::create_directory(dir.path() / "Sub");
  fs::create_directory(dir.path() / ".git");
  // A named pipe with a fitting extension shows that the entry's kind is checked as well as its
  // name.
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.xml").c_str(), 0644), 0);

  FileBrowserDialog* browser = OpenBrowser(false, {kXml, kAll});
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->isShowing());
  EXPECT_EQ(browser->currentDirectory(), dir.path());
  EXPECT_EQ(browser->pathInputField->text(), dir.path().string());
  // Folders first, then names as text.
  EXPECT_EQ(Listed(*browser), (Names{"Sub", "b.mxl", "song.musicxml"}));
  EXPECT_EQ(browser->fileNameInputField->text(), "") << "open mode starts without a name";

  // Counts the lines whose game object is active, which must match the three names listed above.
  int shownLines = 0;
  for (const auto& line : browser->fileBrowserLines) shownLines += line->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shownLines, 3);
  const FileBrowserLine& folder = *browser->fileBrowserLines[0];
  EXPECT_TRUE(folder.DirectoryInfo().has_value());
  for (const auto& cell : folder.columns) {
    if (cell->ColumnType() == FileBrowserColumnType::Size) {
      // The cast to a reference throws std::bad_cast if the cell is not a text column, which fails
      // the test.
      EXPECT_FALSE(dynamic_cast<FileBrowserColumn_Text&>(*cell).textField->gameObject().activeSelf()) << "a folder has no size";
    }
    if (cell->ColumnType() == FileBrowserColumnType::Name) {
      EXPECT_EQ(dynamic_cast<FileBrowserColumn_Text&>(*cell).textField->text(), "Sub");
    }
  }

  // Choosing the second filter lists the folder again at once. The expected order ignores case: by
  // plain character codes "SONG.XML" would come before "b.mxl".
  browser->fileTypesDropdown->set_value(1);
  EXPECT_EQ(Listed(*browser), (Names{"Sub", "b.mxl", "song.musicxml", "SONG.XML", "tune.mid"}))
      << "hidden entries and system entries are never listed";
}

TEST_F(FileBrowserDialogTest, SaveModeGivesTheNameTheFiltersExtension) {
  struct Case {
    const char* title;
    std::vector<ExtensionFilter> filters;
    const char* shown;
  };
  // Whatever follows the last dot counts as the extension and is replaced, so "Op. 27" loses ".
  // 27" and becomes "Op.xml". A name that already ends in the filter's extension stays as it is.
  const Case cases[] = {
      {"Etude", {kXml}, "Etude.xml"},
      {"Op. 27", {kXml}, "Op.xml"},
      {"song.mid", {kMid}, "song.mid"},
  };
  for (const Case& c : cases) {
    FileBrowserDialog* browser = OpenBrowser(true, c.filters, c.title);
    EXPECT_EQ(browser->fileNameInputField->text(), c.shown) << c.title;
    // Each case opens a browser of its own, so the old one is destroyed and given two frames to
    // go.
    browser->Destroy();
    Step(2);
  }
  // Without a title the name is "New file" with the first filter's first extension. Changing the
  // filter later swaps the extension of whatever name is in the field.
  FileBrowserDialog* browser = OpenBrowser(true, {kMid, kXml}, std::nullopt);
  EXPECT_EQ(browser->fileNameInputField->text(), "New file.mid");
  browser->fileNameInputField->set_text("song.mid");
  browser->fileTypesDropdown->set_value(1);
  EXPECT_EQ(browser->fileNameInputField->text(), "song.xml");
}

TEST_F(FileBrowserDialogTest, SaveModeConfirmationAnswers) {
  Write("existing.mid", "old");
  fs::create_directory(dir.path() / "Same.mid");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.mid").c_str(), 0644), 0);
  struct Case {
    const char* typed;
    const char* message;    // shown instead of confirming at once; empty for none
    const char* confirmed;  // the path's name after the question is answered yes; empty for none
  };
  // The extension is added before the folder is searched, which is why "existing" meets
  // existing.mid and "pipe" meets pipe.mid. Names that could lead out of the folder are refused
  // before anything is confirmed.
  const Case cases[] = {
      {"Pyramid", "", "Pyramid.mid"},
      {"song.mid", "", "song.mid"},
      {"existing", "\"existing.mid\" already exists. Do you want to replace it?", "existing.mid"},
      // A folder of that name is no clash: the file goes next to it.
      {"Same.mid", "", "Same.mid"},
      {"pipe", "This is not an ordinary file and cannot be used. Choose another name.", ""},
      {"", "Please type a file name without \"/\", and not just \".\" or \"..\".", ""},
      {"..", "Please type a file name without \"/\", and not just \".\" or \"..\".", ""},
      {"a/b", "Please type a file name without \"/\", and not just \".\" or \"..\".", ""},
      {"../outside", "Please type a file name without \"/\", and not just \".\" or \"..\".", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The list belongs to the fixture and outlives a case, so it is emptied for the size check
    // below to count this case alone.
    confirmed.clear();
    FileBrowserDialog* browser = OpenBrowser(true, {kMid}, "x");
    browser->fileNameInputField->set_text(c.typed);
    Click(*browser->confirmButton);
    Step(30);
    EXPECT_EQ(ShownMessage(), c.message);
    // Only the replace question can be answered yes. The other messages are refusals, after which
    // nothing may be confirmed.
    if (std::string(c.message).find("already exists") != std::string::npos) {
      EXPECT_TRUE(confirmed.empty()) << "nothing before the answer";
      auto* question = engine::GameObject::FindObjectOfType<ConfirmationDialog>();
      Click(*question->ConfirmButton);
      Step(30);
    }
    if (*c.confirmed != '\0') {
      ASSERT_EQ(confirmed.size(), 1u);
      EXPECT_EQ(confirmed[0].path, (dir.path() / c.confirmed).string());
    } else {
      EXPECT_TRUE(confirmed.empty());
    }
    // Closes the browser together with any message still open, so that the next case does not find
    // a dialog of this one.
    for (auto* d : engine::GameObject::FindObjectsOfType<Dialog>()) d->Destroy();
    Step(2);
  }
}

TEST_F(FileBrowserDialogTest, AnExistingFileIsAskedAboutAlsoWhenTheListingFails) {
  Write("existing.mid", "old");
  FileBrowserDialog* browser = OpenBrowser(true, {kMid}, "existing");
  // The fake comes after the browser has opened, so the first listing works and only later
  // openings of the folder fail with EIO. The question must still appear, or the old file would be
  // replaced unasked.
  testing_support::FaultInjectingFileLayer fake;
  fake.DenyOpening(dir.path(), EIO);
  Click(*browser->confirmButton);
  Step(30);
  EXPECT_EQ(ShownMessage(), "\"existing.mid\" already exists. Do you want to replace it?");
  EXPECT_TRUE(confirmed.empty());
}

TEST_F(FileBrowserDialogTest, OpenModePassesTheNameAsTypedButRefusesSystemEntries) {
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.xml").c_str(), 0644), 0);
  FileBrowserDialog* browser = OpenBrowser(false, {kXml});
  Click(*browser->confirmButton);
  Step(2);
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0].path, (dir.path() / ".xml").string()) << "an empty name gets the filter's first extension";
  // Answering false reports a failure, which keeps the browser open for the second try.
  confirmed[0].done(false);
  // The filter's extension is added in open mode too, so "pipe" leads to the pipe.xml made above
  // and is refused.
  browser->fileNameInputField->set_text("pipe");
  Click(*browser->confirmButton);
  Step(30);
  EXPECT_EQ(ShownMessage(), "This is not an ordinary file and cannot be used. Choose another name.");
  EXPECT_EQ(confirmed.size(), 1u);
}

TEST_F(FileBrowserDialogTest, TheCallersAnswerDecidesWhetherTheBrowserCloses) {
  FileBrowserDialog* browser = OpenBrowser(true, {kMid}, "Song");
  // The Ref turns false once the browser is destroyed, so it can be tested where the plain pointer
  // could no longer be used.
  engine::Ref<FileBrowserDialog> alive(browser);
  Click(*browser->confirmButton);
  ASSERT_EQ(confirmed.size(), 1u);
  confirmed[0].done(false);
  Step(40);
  EXPECT_TRUE(alive && browser->isShowing()) << "a failure leaves the browser open";
  EXPECT_EQ(browser->fileNameInputField->text(), "Song.mid");

  // A failed answer must free the browser for another try, so a second click has to give a second
  // confirmation.
  Click(*browser->confirmButton);
  ASSERT_EQ(confirmed.size(), 2u);
  Step(3);
  EXPECT_TRUE(browser->isShowing()) << "no answer yet";
  confirmed[1].done(true);
  Step();
  EXPECT_FALSE(browser->isShowing()) << "success closes it the next frame";
  Close();
  EXPECT_FALSE(alive);
  // The callback is kept by the test and can be called after the browser is destroyed, so it must
  // not touch the browser then.
  confirmed[1].done(true);  // an answer after the browser went does nothing
}

TEST_F(FileBrowserDialogTest, AnUnreadableFolderShowsTheAccessDeniedText) {
  fs::create_directory(dir.path() / "Locked");
  Write("Locked/inside.xml");
  testing_support::FaultInjectingFileLayer fake;
  fake.DenyOpening(dir.path() / "Locked");
  FileBrowserDialog* browser = OpenBrowser(false, {kXml});
  // The parent folder can still be read, so Locked is listed; only opening it fails.
  ASSERT_EQ(Listed(*browser), Names{"Locked"});
  EXPECT_FALSE(browser->accessDeniedText->activeSelf());
  // The browser does move into the folder it cannot read. It shows an empty list and the denied
  // text there, and confirming is refused until another folder is chosen.
  browser->OnLineDoubleClick(browser->fileBrowserLines[0].get());
  EXPECT_EQ(browser->currentDirectory(), dir.path() / "Locked");
  EXPECT_TRUE(Listed(*browser).empty());
  EXPECT_TRUE(browser->accessDeniedText->activeSelf());
  Click(*browser->confirmButton);
  Step(30);
  EXPECT_EQ(ShownMessage(), "This folder cannot be opened. Choose another one.");
  EXPECT_TRUE(confirmed.empty());
}

TEST_F(FileBrowserDialogTest, AFileMadeFromOutsideIsListedTheFrameAfterTheWatcherReports) {
  FileBrowserDialog* browser = OpenBrowser(false, {kXml});
  ASSERT_TRUE(Listed(*browser).empty());
  Write("arrived.xml");
  fs::create_directory(dir.path() / "Folder");
  // The watcher's thread raises the flag; the next frame lists the change.
  bool listed = false;
  // The watcher reports on its own thread at no fixed time, so the test polls: up to 200 rounds
  // with a sleep of 10 ms each, about two seconds, ending as soon as both entries are listed.
  for (int i = 0; i < 200 && !listed; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Step();
    listed = Listed(*browser) == Names{"Folder", "arrived.xml"};
  }
  EXPECT_TRUE(listed);
  // Removal must be noticed too. Waiting for a list of one entry is enough, as only the folder
  // remains.
  fs::remove(dir.path() / "arrived.xml");
  for (int i = 0; i < 200 && Listed(*browser).size() != 1; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Step();
  }
  EXPECT_EQ(Listed(*browser), Names{"Folder"});
}

TEST_F(FileBrowserDialogTest, ClicksSelectAndDoubleClicksOpenOrConfirm) {
  fs::create_directory(dir.path() / "Inner");
  Write("Inner/deep.xml");
  Write("one.xml");
  FileBrowserDialog* browser = OpenBrowser(false, {kXml});
  ASSERT_EQ(Listed(*browser), (Names{"Inner", "one.xml"}));
  FileBrowserLine& folder = *browser->fileBrowserLines[0];
  FileBrowserLine& file = *browser->fileBrowserLines[1];

  Click(file);
  EXPECT_TRUE(file.IsSelected());
  EXPECT_FALSE(folder.IsSelected());
  EXPECT_EQ(browser->fileNameInputField->text(), "one.xml");
  EXPECT_TRUE(confirmed.empty());
  // Sixty frames separate the clicks, so the next one counts as a single click.
  Step(60);
  Click(folder);
  EXPECT_TRUE(folder.IsSelected());
  EXPECT_EQ(browser->fileNameInputField->text(), "one.xml") << "a folder leaves the name alone";

  // Two quick clicks: a click, then a double click, which opens the folder.
  Click(folder);
  EXPECT_EQ(browser->currentDirectory(), dir.path() / "Inner");
  // The history now holds the starting folder and Inner, which is also why the back button can be
  // used.
  EXPECT_EQ(browser->directoryHistory().list().size(), 2u);
  EXPECT_TRUE(browser->backButton->interactable());

  ASSERT_EQ(Listed(*browser), Names{"deep.xml"});
  // The pause keeps the double click that opened the folder from running on into the clicks below.
  Step(60);
  Click(*browser->fileBrowserLines[0]);
  Click(*browser->fileBrowserLines[0]);
  ASSERT_EQ(confirmed.size(), 1u) << "a double click on the selected file confirms";
  EXPECT_EQ(confirmed[0].path, (dir.path() / "Inner" / "deep.xml").string());
}

TEST_F(FileBrowserDialogTest, BackForwardAndUpFollowTheHistory) {
  fs::create_directories(dir.path() / "A" / "B");
  FileBrowserDialog* browser = OpenBrowser(false, {kAll});
  EXPECT_FALSE(browser->backButton->interactable());
  EXPECT_FALSE(browser->forwardButton->interactable());
  EXPECT_TRUE(browser->upButton->interactable());
  ASSERT_TRUE(browser->OpenDirectory((dir.path() / "A").string()));
  // Invoking the event does what finishing an edit of the path field does, without typing the text
  // key by key.
  browser->pathInputField->onEndEdit.Invoke((dir.path() / "A" / "B").string());
  EXPECT_EQ(browser->currentDirectory(), dir.path() / "A" / "B");
  browser->pathInputField->onEndEdit.Invoke((dir.path() / "missing").string());
  EXPECT_EQ(browser->pathInputField->text(), (dir.path() / "A" / "B").string()) << "a missing folder puts the path back";

  // Going up is a new step in the history, not a step back: from B it leads to A, and back then
  // returns to B instead of the starting folder.
  browser->OnUpButtonClick();
  EXPECT_EQ(browser->currentDirectory(), dir.path() / "A");
  browser->OnBackButtonClick();
  EXPECT_EQ(browser->currentDirectory(), dir.path() / "A" / "B");
  EXPECT_TRUE(browser->forwardButton->interactable());
  browser->OnForwardButtonClick();
  EXPECT_EQ(browser->currentDirectory(), dir.path() / "A");
  browser->OnForwardButtonClick();
  EXPECT_EQ(browser->currentDirectory(), dir.path() / "A") << "past the end nothing happens";

  // A vanished folder met by forward is dropped from the history.
  browser->OnBackButtonClick();
  // B is the current folder and lies inside A, so both the current folder and the one ahead vanish
  // here.
  fs::remove_all(dir.path() / "A");
  browser->OnForwardButtonClick();
  // With A dropped nothing lies ahead any more, so the forward button is off.
  EXPECT_EQ(browser->directoryHistory().list().size(), 2u);
  EXPECT_FALSE(browser->forwardButton->interactable());
  // Its vanished parent gives way to the nearest folder still there.
  browser->RefreshCurrentDirectory(false);
  EXPECT_EQ(browser->currentDirectory(), dir.path());
}

TEST_F(FileBrowserDialogTest, WaitsAtMostHalfASecondForTheStoragePermission) {
  struct Denied : StoragePermission {
    bool IsGranted(const std::string&) const override { return granted; }
    void Request(const std::string&) override { ++requests; }
    bool granted = false;
    int requests = 0;
  } permission;
  // Install returns the former permission object. It is put back at the end, because this one
  // lives on the test's stack and must not stay installed after the test.
  StoragePermission* previous = StoragePermission::Install(&permission);
  FileBrowserDialog::Options options;
  options.startingPath = dir.path().string();
  FileBrowserDialog::Create(options);
  // The notice opens in about 0.37 s; the request goes out then.
  w.StepFor(0.42f);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<FileBrowserDialog>(), nullptr);
  EXPECT_EQ(permission.requests, 1) << "asked once the waiting notice is open";
  // The request goes out at about 0.37 s, so the wait ends at about 0.87 s. The clock stands at
  // 0.72 s after this step, when no browser may exist yet, and at 0.97 s after the next, when it
  // must.
  w.StepFor(0.3f);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<FileBrowserDialog>(), nullptr);
  w.StepFor(0.25f);
  EXPECT_NE(engine::GameObject::FindObjectOfType<FileBrowserDialog>(), nullptr) << "made all the same";
  engine::GameObject::FindObjectOfType<FileBrowserDialog>()->Destroy();
  Step(40);

  FileBrowserDialog::Create(options);
  Open();
  // The second browser is asked for while permission is still denied. Granting it during the wait
  // must end the wait within two frames, not after the full half second.
  permission.granted = true;
  Step(2);
  EXPECT_NE(engine::GameObject::FindObjectOfType<FileBrowserDialog>(), nullptr) << "granted: made at once";
  StoragePermission::Install(previous);
}

}  // namespace

namespace {

// Links that resolve to nothing are left out of the list, which shows the rest without an error;
// a link to the folder itself opens the folder, not a level below it.
TEST_F(FileBrowserDialogTest, LinksThatLoopNeitherEmptyTheListNorOpenDeeper) {
  Write("song.xml");
  fs::create_directory(dir.path() / "Sub");
  // The two links point at each other, so following either never reaches a file. Their targets are
  // relative and are resolved from the folder that holds the link.
  fs::create_symlink("loop-b", dir.path() / "loop-a");
  fs::create_symlink("loop-a", dir.path() / "loop-b");
  fs::create_directory_symlink(".", dir.path() / "here");
  // This link lies in Sub and points to its parent, so opening it leads back to the starting
  // folder.
  fs::create_directory_symlink("..", dir.path() / "Sub" / "up");
  testing_support::LogCapture log;
  FileBrowserDialog* browser = OpenBrowser(false, {kAll});
  EXPECT_EQ(Listed(*browser), (Names{"here", "Sub", "song.xml"}));
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  // If the link's name were simply appended, three rounds would end in "here/here/here". The
  // folder is resolved each time, so the path does not grow.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(browser->OpenDirectory((browser->currentDirectory() / "here").string()));
  // The expected side is made canonical as well, since the temporary folder may itself be reached
  // through a link.
  EXPECT_EQ(browser->currentDirectory(), fs::canonical(dir.path()));
  ASSERT_TRUE(browser->OpenDirectory((dir.path() / "Sub" / "up").string()));
  EXPECT_EQ(browser->currentDirectory(), fs::canonical(dir.path()));
  EXPECT_TRUE(browser->upButton->interactable());
}

}  // namespace
