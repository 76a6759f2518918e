/*
 * Exercises the side menu inside a complete editor scene: its rows and labels, saving, the
 * questions asked before unsaved work is left, quitting, the settings view and the dragger. Most
 * tests mark the score as changed, open the menu, choose an entry and answer the dialog that
 * appears, then look at the project folder, the dialogs, the save label or the application's quit
 * state. Unsaved changes are simulated through the undo history's saved position. A file placed
 * where the projects' folder belongs makes saving fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editing/UndoSystem.h"
#include "editing/dialogs/NewScoreDialog.h"
#include "editor/Melodeck.h"
#include "editor/SheetActions.h"
#include "editor/settings/SettingsMenuController.h"
#include "editor/sidemenu/SideMenuController.h"
#include "editor/sidemenu/SideMenuMethods.h"
#include "editor/support/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/ChoiceDialog.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/input/InputContextComponent.h"
#include "score/projects/ScoreProjectManager.h"
#include "sheet/ScoreObject.h"

using namespace melodeck;
namespace fs = std::filesystem;

namespace {

class SideMenuTest : public ::testing::Test {
 protected:
  // The quit state is static and outlives a test, so it is reset on both sides; otherwise one
  // test's quit would be seen by the next.
  SideMenuTest() { engine::Application::ResetForTests(); }
  ~SideMenuTest() override { engine::Application::ResetForTests(); }

  SideMenuController& Menu() { return *scene.parts.sideMenu; }
  // Clicks the button only when the menu is closed, so calling this on an open menu leaves it
  // open. The idle frames let the panel slide in.
  void Open() {
    if (!Menu().isSidebarOpen()) Menu().OnMenuButtonClick();
    scene.Idle(20);
  }
  void Entry(SideMenuEntryType type) {
    Menu().OnMenuEntryClick(type);
    scene.Idle(30);
  }
  // Something to save: the history no longer matches the saved position.
  static void MarkChanged() { UndoSystem::SetLastSaveIndex(std::nullopt); }
  // Returns the first dialog of the type that is showing, or null. Dialogs that exist without
  // showing are passed over.
  template <class T>
  static T* Showing() {
    for (T* dialog : engine::GameObject::FindObjectsOfType<T>()) {
      if (dialog->isShowing()) return dialog;
    }
    return nullptr;
  }
  // True presses the first button, which saves; false the second, which goes on without saving. A
  // failed assertion here ends only this helper, not the calling test.
  void Choose(bool first) {
    ChoiceDialog* choice = Showing<ChoiceDialog>();
    ASSERT_NE(choice, nullptr);
    (first ? choice->Choice1Button : choice->Choice2Button)->onClick.Invoke();
    scene.Idle(40);
  }
  // Derived from the current title, so the tests read it before running a command that may replace
  // the score.
  [[nodiscard]] fs::path ProjectFolder() const {
    return ScoreProjectManager::RootPath() /
           ScoreProjectManager::ConvertToValidProjectFolderName(scene.ScoreModel().Title.value_or(""));
  }
  // A file where the projects' folder must go: the save cannot make the project's folder.
  static void BlockProjectFolder() {
    const fs::path root = ScoreProjectManager::RootPath();
    // Whatever is at the root has to go first: a file cannot be opened for writing where a
    // directory stands. The parent must exist for the same reason.
    fs::remove_all(root);
    fs::create_directories(root.parent_path());
    std::ofstream(root) << "in the way";
  }
  // A missing label gives "(none)", so a comparison fails with a readable text instead of
  // following a null pointer.
  [[nodiscard]] std::string SaveLabel() { return Menu().saveLabel() != nullptr ? Menu().saveLabel()->text() : "(none)"; }

  editor_test::EditorScene scene;
};

TEST_F(SideMenuTest, TheRowsFollowTheEntryListWithLinesBetweenNeighbours) {
  Open();
  const engine::Transform& rows = *Menu().menuParent;
  std::vector<std::string> names;
  for (int i = 0; i < rows.childCount(); ++i) names.push_back(rows.GetChild(i).gameObject().name());
  const std::string line = "Side Menu Entry Separator Line";
  // A line stands between two neighbouring entries. Between Export and Settings the separator
  // entry takes its place, with no extra lines around it.
  EXPECT_EQ(names, (std::vector<std::string>{"New", line, "Save", line, "SaveCopy", line, "Import", line, "Export",
                                             "Side Menu Entry Separator", "Settings", line, "Help", line, "BackToProjects"}));
  EXPECT_EQ(Menu().versionText->text(), Language::Get("app-name") + " v1.31.13");
  EXPECT_TRUE(Menu().sidebarContents->activeSelf());
  // Position 0 is fully slid in.
  EXPECT_FLOAT_EQ(Menu().movingSidebar->anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(Menu().movingSidebar->rectSize().x, 320) << "the panel's own width on a wide screen";
}

TEST_F(SideMenuTest, LabelsAndIconsComeFromTheEntryTable) {
  struct Case {
    LanguageZone zone;
    SideMenuEntryType type;
    const char* id;
    bool ellipsis;
  };
  // Chinese takes the text "new-score" for New where English and German take "new". The ellipsis
  // is added to the text in code, not stored in it.
  const Case cases[] = {
      {LanguageZone::en_gb, SideMenuEntryType::New, "new", false},
      {LanguageZone::de_de, SideMenuEntryType::New, "new", false},
      {LanguageZone::zh_cn, SideMenuEntryType::New, "new-score", false},
      {LanguageZone::en_gb, SideMenuEntryType::SaveCopy, "save-copy", true},
      {LanguageZone::zh_cn, SideMenuEntryType::Import, "import-score", true},
      {LanguageZone::en_gb, SideMenuEntryType::BackToProjects, "back-to-projects", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Language::Load(c.zone, true);
    EXPECT_EQ(SideMenuMethods::GetLocalizedName(c.type), Language::Get(c.id) + (c.ellipsis ? "..." : ""));
  }
  // The last case loaded English, where the two texts differ, so the English New case cannot pass
  // with the wrong text.
  EXPECT_NE(Language::Get("new"), Language::Get("new-score"));
  EXPECT_EQ(SideMenuMethods::GetIconKey(SideMenuEntryType::SaveCopy), "SaveAs");
  // The message has to name the value, and a call that returns normally is reported as a failure.
  try {
    (void)SideMenuMethods::GetIconKey(SideMenuEntryType::Separator);
    ADD_FAILURE() << "a separator has no icon";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Wrong SideMenuEntryType with value Separator");
  }
  // Every icon key of the editor's list has a sprite.
  Language::Load(LanguageZone::en_gb, true);
  Open();
  for (SideMenuEntryType type : SideMenuController::menuEntries) {
    // Separators have no icon, and asking for one throws as checked above.
    if (type == SideMenuEntryType::Separator) continue;
    const engine::Transform* row = Menu().menuParent->Find(EnumName(type));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->gameObject().GetComponentInChildren<engine::Image>(), nullptr);
  }
}

TEST_F(SideMenuTest, TheRowsAreRelabelledInTheNewLanguage) {
  Open();
  MarkChanged();
  // The menu was already open when the change was marked; closing and reopening it brings the save
  // label up to date.
  Menu().ToggleMenu();
  scene.Idle(20);
  Open();
  ASSERT_EQ(SaveLabel(), Language::Get("save") + "*");
  Language::Load(LanguageZone::zh_cn, true);
  // The menu stays open while the language changes, so the rows must be relabelled in place, and
  // the star has to survive that.
  EXPECT_EQ(Menu().menuParent->Find("New")->gameObject().GetComponentInChildren<engine::Text>()->text(), Language::Get("new-score"));
  EXPECT_EQ(SaveLabel(), Language::Get("save") + "*");
}

TEST_F(SideMenuTest, SaveWritesTheProjectAndTheLabelLosesItsStar) {
  MarkChanged();
  Open();
  EXPECT_EQ(SaveLabel(), Language::Get("save") + "*");
  // Taken before saving, from the title the save will use.
  const fs::path folder = ProjectFolder();
  Entry(SideMenuEntryType::Save);
  for (const char* file : {"score.ottavel", "score.meta", "scoresettings.json"}) EXPECT_TRUE(fs::exists(folder / file)) << file;
  EXPECT_EQ(SaveLabel(), Language::Get("save"));
  EXPECT_FALSE(UndoSystem::HasUnsavedChanges());
  EXPECT_FALSE(Menu().isSidebarOpen()) << "a successful save closes the menu";
}

TEST_F(SideMenuTest, AFailedSaveKeepsTheStarAndTheMenu) {
  // The block comes first, so the save meets a file where it needs a folder. The star and the open
  // menu tell the user that the work is still unsaved.
  BlockProjectFolder();
  MarkChanged();
  Open();
  Entry(SideMenuEntryType::Save);
  EXPECT_EQ(SaveLabel(), Language::Get("save") + "*");
  EXPECT_TRUE(UndoSystem::HasUnsavedChanges());
  EXPECT_TRUE(Menu().isSidebarOpen());
  EXPECT_TRUE(scene.log.Contains("Could not save the score")) << "the file layer's failure is logged";
}

TEST_F(SideMenuTest, NewAsksAboutUnsavedChangesOnlyWhenThereAreSome) {
  Open();
  Entry(SideMenuEntryType::New);
  EXPECT_EQ(Showing<ChoiceDialog>(), nullptr);
  ASSERT_NE(Showing<NewScoreDialog>(), nullptr);
  EXPECT_FALSE(Menu().isSidebarOpen());
  // Removed so that the null check further down is not met by this first dialog.
  Showing<NewScoreDialog>()->Destroy();

  MarkChanged();
  Open();
  Entry(SideMenuEntryType::New);
  ChoiceDialog* question = Showing<ChoiceDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->questionText->text(), Language::Get("question-save-changes"));
  EXPECT_EQ(Showing<NewScoreDialog>(), nullptr);
  Choose(false);
  EXPECT_NE(Showing<NewScoreDialog>(), nullptr) << "no: the command runs without saving";
  // Either the projects' folder was not created or it is empty: answering no wrote nothing.
  EXPECT_TRUE(!fs::exists(ScoreProjectManager::RootPath()) || fs::is_empty(ScoreProjectManager::RootPath()));
}

TEST_F(SideMenuTest, AFailedSaveBeforeACommandRunsNothing) {
  BlockProjectFolder();
  MarkChanged();
  Open();
  Entry(SideMenuEntryType::New);
  // The user chose to save and the save failed. Running the command anyway would let a new score
  // replace the unsaved one.
  Choose(true);
  EXPECT_EQ(Showing<NewScoreDialog>(), nullptr) << "the score stays for another try";
  EXPECT_EQ(SaveLabel(), Language::Get("save") + "*");
}

TEST_F(SideMenuTest, SavingFirstThenRunsTheCommand) {
  MarkChanged();
  Open();
  // The folder comes from the old score's title, which is the project that must be on disk before
  // the new score dialog matters.
  const fs::path folder = ProjectFolder();
  Entry(SideMenuEntryType::New);
  Choose(true);
  EXPECT_TRUE(fs::exists(folder / "score.ottavel"));
  EXPECT_NE(Showing<NewScoreDialog>(), nullptr);
}

TEST_F(SideMenuTest, TheExitQuestionGuardsQuitting) {
  // Nothing unsaved: the window closes at once.
  EXPECT_TRUE(Menu().OnWantsToQuit());

  MarkChanged();
  // A quit request with unsaved changes is held back: the application is not quitting until the
  // question has been answered.
  engine::Application::RequestQuit();
  scene.Idle(30);
  EXPECT_FALSE(engine::Application::isQuitting()) << "closing the window with changes asks";
  ChoiceDialog* question = Showing<ChoiceDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_NE(question->questionText->text().find(Language::Get("question-save-changes")), std::string::npos);
  // The question from the window's close request is still open, so this must not add a second one.
  Menu().ExitApplication();
  scene.Idle(30);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<ChoiceDialog>().size(), 1u) << "a second request does nothing";
  // Answering no quits without saving. The flag for a normal exit is then set along with the
  // application's quit state.
  Choose(false);
  EXPECT_TRUE(Menu().isExitingApplicationNormally());
  EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(SideMenuTest, AFailedSaveInTheExitQuestionKeepsTheAppRunning) {
  BlockProjectFolder();
  MarkChanged();
  Menu().ExitApplication();
  scene.Idle(30);
  // The answer is to save, which the blocked folder prevents, so quitting here would lose the
  // changes.
  Choose(true);
  EXPECT_FALSE(engine::Application::isQuitting());
  EXPECT_FALSE(Menu().isExitingApplicationNormally());
  EXPECT_EQ(Menu().exitQuestionDialog(), nullptr) << "the closed question is gone; the user can ask again";
}

TEST_F(SideMenuTest, WithNothingUnsavedTheExitQuestionIsAPlainConfirmation) {
  Menu().ExitApplication();
  scene.Idle(30);
  auto* question = Showing<ConfirmationDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_NE(question->questionText->text().find(Language::Get("question-continue")), std::string::npos);
  // Cancelling leaves the application running, and the next request asks afresh.
  question->CancelButton->onClick.Invoke();
  scene.Idle(30);
  EXPECT_FALSE(engine::Application::isQuitting());
  Menu().ExitApplication();
  scene.Idle(30);
  Showing<ConfirmationDialog>()->ConfirmButton->onClick.Invoke();
  scene.Idle(30);
  EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(SideMenuTest, EscapeClosesTheOpenMenuAndOtherwiseReachesTheSheetsContext) {
  int sheetEscapes = 0;
  // Counts the Escape presses that get as far as the sheet's input context.
  scene.parts.inputContext->Context->AddKeyListener(engine::KeyCode::Escape, KeyState::Down, KeyCallback([&](engine::KeyCode, KeyState) {
                                                      ++sheetEscapes;
                                                      return true;
                                                    }));
  Open();
  scene.Tap(engine::KeyCode::Escape);
  scene.Idle(20);
  EXPECT_FALSE(Menu().isSidebarOpen());
  EXPECT_EQ(sheetEscapes, 0) << "the open menu took the key";
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<Dialog>().size(), 0u) << "and it asks nothing about leaving";
  // The menu is closed now, so the same key passes on to the sheet, and the count goes from 0 to
  // 1.
  scene.Tap(engine::KeyCode::Escape);
  scene.Idle(20);
  EXPECT_FALSE(Menu().isSidebarOpen());
  EXPECT_EQ(sheetEscapes, 1);
  // With nothing selected, the sheet's Escape asks about going back to the projects.
  auto* question = Showing<ConfirmationDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_NE(question->questionText->text().find(Language::Get("msg-quitting-to-projects")), std::string::npos);
}

TEST_F(SideMenuTest, TheSettingsRowShowsTheSettingsInPlaceOfTheRows) {
  Open();
  Entry(SideMenuEntryType::Settings);
  ASSERT_NE(Menu().settingsMenu(), nullptr);
  EXPECT_TRUE(Menu().settingsMenu()->gameObject().activeInHierarchy());
  // Settings and rows share one place: showing the first hides the second.
  EXPECT_FALSE(Menu().menuParent->gameObject().activeSelf());
  // Closing the menu closes the settings; the next opening shows the rows.
  Menu().OnSidebarBlockerClick();
  scene.Idle(30);
  EXPECT_FALSE(Menu().settingsMenu()->gameObject().activeSelf());
  Open();
  EXPECT_TRUE(Menu().menuParent->gameObject().activeSelf());
  // The settings' back button toggles them away.
  Entry(SideMenuEntryType::Settings);
  EXPECT_TRUE(Menu().settingsMenu()->gameObject().activeSelf());
  // Unlike the click on the blocker, this leaves the menu itself alone and brings the rows back.
  Menu().settingsMenu()->backButton->onClick.Invoke();
  scene.Idle();
  EXPECT_FALSE(Menu().settingsMenu()->gameObject().activeSelf());
  EXPECT_TRUE(Menu().menuParent->gameObject().activeSelf());
}

TEST_F(SideMenuTest, TheDraggerOpensAfterTwentyPixelsAndClosesTheOtherWay) {
  // The press at x = 0 is the origin the drag is measured from: 19 pixels do nothing, 21 open the
  // menu.
  Menu().OnDraggerPotentialDrag({0, 400});
  Menu().OnDraggerDrag({19, 400});
  EXPECT_FALSE(Menu().isSidebarOpen());
  Menu().OnDraggerDrag({21, 400});
  EXPECT_TRUE(Menu().isSidebarOpen());
  Menu().OnDraggerDrag({60, 400});
  EXPECT_TRUE(Menu().isSidebarOpen()) << "one toggle per press";
  // Releasing the press also raises a click, which must not toggle the menu shut again.
  Menu().OnDraggerClick();
  EXPECT_TRUE(Menu().isSidebarOpen()) << "the click of the press that toggled";
  scene.Idle(20);
  // A new press sets a new origin and allows another toggle: from 100 to 70 is 30 pixels to the
  // left, which closes the open menu.
  Menu().OnDraggerPotentialDrag({100, 400});
  Menu().OnDraggerDrag({70, 400});
  EXPECT_FALSE(Menu().isSidebarOpen());
}

TEST_F(SideMenuTest, TheTintCoversTheEditorOnlyWhileTheMenuShows) {
  // The tint starts inactive, so it neither dims the editor nor takes clicks until the menu opens.
  engine::Image& tint = *Menu().sidebarBackgroundTint;
  EXPECT_FALSE(tint.gameObject().activeSelf());
  Open();
  EXPECT_TRUE(tint.gameObject().activeSelf());
  EXPECT_TRUE(tint.raycastTarget());
  // Alpha 70 of 255 is about 0.27, compared with a tolerance because of the conversion to float.
  EXPECT_NEAR(tint.color().a, 70.0f / 255.0f, 1e-4f);
  Menu().OnSidebarBlockerClick();
  scene.Idle(20);
  EXPECT_FALSE(tint.gameObject().activeSelf());
  EXPECT_FALSE(Menu().sidebarContents->activeSelf());
  // Closed, the panel rests one full width to the left, for instance at -320 when it is 320 wide,
  // so the position follows the width.
  EXPECT_FLOAT_EQ(Menu().movingSidebar->anchoredPosition().x, -Menu().movingSidebar->rectSize().x);
}

}  // namespace
