/*
 * Drives the projects screen as a user would, through tiles, buttons, dialogs and keys, and checks
 * both what is shown and what the store holds. Most tests add projects through the fixture before
 * Open(), so that the screen lists them when it starts. Actions on a selection follow one path:
 * enter selection mode, click tiles, press an action button, answer the dialog, and step frames
 * until the list is rebuilt. Sort order lives in static state that outlasts the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/projects/ProjectObject.h"
#include "app/projects/ScoreProjectSceneController.h"
#include "editing/dialogs/NewScoreDialog.h"
#include "editing/dialogs/ScoreInfoDialog.h"
#include "editing/dialogs/TipsDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/io/Paths.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/settings/Overlord.h"
#include "framework/ui/AwesomeToggle.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "editor/help/HelpDialog.h"
#include "editor/settings/SettingsMenuController.h"
#include "editor/sidemenu/SideMenuEntryType.h"
#include "score/projects/ScoreProjectManager.h"
#include "support/LogCapture.h"
#include "app/support/ProjectsScreenFixture.h"

using namespace melodeck;
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using Selection = ProjectObject::SelectionType;

namespace {

class ProjectsScreenTest : public ::testing::Test {
 protected:
  // Asks for the controller on each call instead of keeping a reference, so tests that leave the
  // scene and return reach the new one.
  ScoreProjectSceneController& c() { return app_test::ProjectsScreenFixture::screen(); }
  // A failed assertion here leaves just this helper and not the test that called it. The 40 frames
  // let the dialog close and the confirmed action finish.
  void Confirm() {
    auto* dialog = app.OpenDialog<ConfirmationDialog>();
    ASSERT_NE(dialog, nullptr);
    app.Click(*dialog->ConfirmButton);
    app.Step(40);
  }
  // Returns a readable placeholder when no question is open, so a test can compare the text
  // without a null check and can also show that nothing was asked.
  std::string Question() {
    auto* dialog = app.OpenDialog<ConfirmationDialog>();
    return dialog != nullptr ? dialog->questionText->text() : std::string("(no question)");
  }
  // The fill of the open question's confirm button.
  engine::Color ConfirmFill() {
    // A missing dialog or button gives a default colour, so the caller's comparison fails instead
    // of a null pointer being followed.
    auto* dialog = app.OpenDialog<ConfirmationDialog>();
    if (dialog == nullptr || !dialog->ConfirmButton || !dialog->ConfirmButton->targetGraphic) return {};
    return dialog->ConfirmButton->targetGraphic->color();
  }
  bool SelectionButtonsShown() { return app.Shown(c().deleteButtonObject) && app.Shown(c().duplicateButtonObject) && app.Shown(c().renameButtonObject); }

  app_test::ProjectsScreenFixture app;
};

TEST_F(ProjectsScreenTest, TheFirstStartMakesTwoReadyMadeProjectsOnceAndWelcomes) {
  // Clearing the recorded events makes this start count as the first. Tests that leave them alone
  // open without ready-made projects.
  UserSettings::Active->UniqueEvents.clear();
  app.Open();
  EXPECT_EQ(app.Titles(), (Strings{Language::Get("default-score-name"), "Ode to Joy"}));
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(app.Tile(i).Author->text(), "Brevanta");
    EXPECT_TRUE(app.Tile(i).Tag->enabled());
    EXPECT_EQ(app.Tile(i).Tag->color(), *engine::Color::FromHex("#52b747"));
  }
  // The colour is checked in the listed data as well as on the tiles.
  for (const auto& meta : c().projectMetas) EXPECT_EQ(meta.projectMeta.HexColor, "#52b747");
  auto* tips = app.OpenDialog<TipsDialog>();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->Type(), TipsDialog::TipsType::WelcomeTips);
  EXPECT_TRUE(UserSettings::Active->UniqueEvents.contains("hasCreatedDefaultScore"));
  // Loading replaces the active settings with the stored ones, so the next check sees what was
  // saved and not what is merely in memory.
  ASSERT_TRUE(UserSettings::Load("Default"));
  EXPECT_TRUE(UserSettings::Active->UniqueEvents.contains("hasCreatedDefaultScore")) << "stored at once";

  // Deleted, they do not come back.
  ScoreProjectManager::DeleteProjects(ScoreProjectManager::LoadAllProjectMetas());
  // The scene is loaded afresh after the deletion, and the recorded event has to keep the two
  // projects from being made again.
  SceneLoader::LoadScene(SceneId::ProjectManager, true);
  app.WaitForScene("Project Manager");
  app.Step(3);
  EXPECT_TRUE(app.Titles().empty());
}

TEST_F(ProjectsScreenTest, AReadyMadeProjectThatFailsIsAWarningAndTheStartGoesOn) {
  // An assets folder whose Ode to Joy is no MusicXML.
  const fs::path assets = app.Cache() / "assets";
  // The Scores folder is built by hand and the three other folders are linked to the real ones, so
  // a single broken score is the difference the app meets.
  fs::create_directories(assets / "Scores");
  for (const char* folder : {"Localization", "Textures", "Fonts"}) fs::create_directory_symlink(engine::Paths::assetsPath() / folder, assets / folder);
  fs::copy_file(engine::Paths::assetsPath() / "Scores" / "Larkspin Main Theme.musicxml", assets / "Scores" / "Larkspin Main Theme.musicxml");
  // Both elements are left open, so parsing this score has to fail.
  std::ofstream(assets / "Scores" / "Ode to Joy.musicxml") << "<score-partwise><part-list>";
  engine::Paths::SetAssetsPath(assets);
  // Without this, scores read by an earlier test could be served from the cache and the broken one
  // would go unseen.
  engine::Resources::ClearCache();
  UserSettings::Active->UniqueEvents.clear();
  testing_support::LogCapture log;
  app.Open();
  EXPECT_EQ(app.Titles(), (Strings{Language::Get("default-score-name")}));
  // The log has to name the score that failed, without the failure being reported as an exception.
  EXPECT_TRUE(log.Contains("Scores/Ode to Joy"));
  EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
  EXPECT_NE(app.OpenDialog<TipsDialog>(), nullptr) << "the start routine went on";
  EXPECT_FALSE(app.Shown(c().forSchoolsText));
  // Drops what was read from the altered folder, so that later tests do not receive it.
  engine::Resources::ClearCache();
}

TEST_F(ProjectsScreenTest, EqualTitlesKeepTheirOrderAndSwapWhenReversed) {
  app.AddProject("Minuet", "Anna", "#3A6FF7");
  app.AddProject("Air", "Carl", std::nullopt);
  app.AddProject("Minuet", "Bert", "#D64545");
  app.Open();
  // Equal titles keep the order the store listed them in.
  std::vector<std::string> listed;
  // The test does not assume how the store orders its list. It reads the two Minuet authors in
  // store order and expects the tiles to follow it.
  for (const auto& meta : ScoreProjectManager::LoadAllProjectMetas()) {
    if (meta.Title == "Minuet") listed.push_back(*meta.Author);
  }
  std::vector<std::string> authors;
  for (size_t i = 0; i < c().TileCount(); ++i) authors.push_back(app.Tile(i).Author->text());
  // Air comes before both Minuets, so Carl is first and the tie fills the other two places.
  EXPECT_EQ(authors, (Strings{"Carl", listed[0], listed[1]}));
  EXPECT_EQ(c().titleArrowImage->sprite(), c().arrowUp);

  // Title is the sort the screen starts with, so a click on it reverses the order.
  c().OnTitleSortButtonClick();
  authors.clear();
  for (size_t i = 0; i < c().TileCount(); ++i) authors.push_back(app.Tile(i).Author->text());
  // Reversing mirrors the whole list, ties included. A stable sort with a reversed comparison
  // would have left the two Minuets in their former order.
  EXPECT_EQ(authors, (Strings{listed[1], listed[0], "Carl"}));
  EXPECT_TRUE(ScoreProjectSceneController::isReverseSort);
  EXPECT_EQ(c().titleArrowImage->sprite(), c().arrowDown);
}

TEST_F(ProjectsScreenTest, EachSortOrdersItsWayAndAnotherSortStartsUnreversed) {
  // The last number works as an age: by date, the project with 30 comes first as the oldest, then
  // 20, then 10.
  app.AddProject("Bourrée", "Zoe", "#AA0000", 10);
  app.AddProject("air", "Mia", std::nullopt, 30);
  app.AddProject("Canon", "Abe", "#00AA00", 20);
  app.Open();
  // Comparing bytes would put the lower-case air after both capitalised titles.
  EXPECT_EQ(app.Titles(), (Strings{"air", "Bourrée", "Canon"})) << "case set aside";
  c().OnAuthorSortButtonClick();
  // The authors in order are Abe, Mia and Zoe.
  EXPECT_EQ(app.Titles(), (Strings{"Canon", "air", "Bourrée"}));
  // The arrow moves with the active sort, so the title's arrow has to disappear when the author's
  // shows.
  EXPECT_FALSE(app.Shown(&c().titleArrowImage->gameObject()));
  EXPECT_TRUE(app.Shown(&c().authorArrowImage->gameObject()));
  c().OnDateSortButtonClick();
  EXPECT_EQ(app.Titles(), (Strings{"air", "Canon", "Bourrée"})) << "older first";
  c().OnColorSortButtonClick();
  // #AA0000 comes before #00AA00, and the project without a colour goes to the end.
  EXPECT_EQ(app.Titles(), (Strings{"Bourrée", "Canon", "air"})) << "the colour that sorts last first, none last";
  // A second click on the same button turns the order round, which brings the project without a
  // colour to the front.
  c().OnColorSortButtonClick();
  EXPECT_EQ(app.Titles(), (Strings{"air", "Canon", "Bourrée"}));
  c().OnTitleSortButtonClick();
  // The colour sort was reversed just before, so this shows that changing the sort clears the
  // reversal.
  EXPECT_FALSE(ScoreProjectSceneController::isReverseSort);
  EXPECT_EQ(c().titleArrowImage->sprite(), c().arrowUp);
  EXPECT_FALSE(app.Shown(&c().colorArrowImage->gameObject()));
}

TEST_F(ProjectsScreenTest, TheSortSurvivesATripToTheEditor) {
  app.AddProject("A", "x", std::nullopt);
  app.AddProject("B", "y", std::nullopt);
  app.Open();
  // This reverses the title sort, a state that differs from the default, so its survival can be
  // seen after the return.
  c().OnTitleSortButtonClick();
  EXPECT_EQ(app.Titles(), (Strings{"B", "A"}));
  app.Click(app.Tile(0));
  ASSERT_TRUE(app.WaitForScene("Melodeck"));
  // The store may list the two projects in either order, so the path is taken from whichever one
  // is titled B.
  EXPECT_EQ(Overlord::ProjectScorePath.get(), ScoreProjectManager::LoadAllProjectMetas().front().Title == "B"
                                                   ? ScoreProjectManager::LoadAllProjectMetas().front().ScoreFilePath
                                                   : ScoreProjectManager::LoadAllProjectMetas().back().ScoreFilePath);
  // Coming back builds the screen anew, so the order and the arrow must come from state kept
  // outside the controller object.
  SceneLoader::LoadScene(SceneId::ProjectManager);
  ASSERT_TRUE(app.WaitForScene("Project Manager"));
  app.Step(3);
  EXPECT_EQ(app.Titles(), (Strings{"B", "A"}));
  EXPECT_TRUE(app.Shown(&c().titleArrowImage->gameObject()));
  EXPECT_EQ(c().titleArrowImage->sprite(), c().arrowDown);
}

TEST_F(ProjectsScreenTest, LongPressRightClickAndCtrlClickEnterSelectionWithThatTile) {
  app.AddProject("One", "a", std::nullopt);
  app.AddProject("Two", "b", std::nullopt);
  app.Open();
  struct Case {
    const char* how;
    std::function<void(const engine::GameObject&)> press;
  };
  // The three gestures must have the same effect, so one body checks them. It ends back in usage
  // mode with the tiles untinted, which is the state the next gesture starts from.
  const std::vector<Case> cases = {
      {"long press", [this](const engine::GameObject& o) { app.LongPress(o); }},
      {"right click", [this](const engine::GameObject& o) { app.Click(o, 1); }},
      {"ctrl click", [this](const engine::GameObject& o) { app.CtrlClick(o); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    k.press(app.Tile("Two").gameObject());
    EXPECT_EQ(c().interactionMode, ProjectInteractionMode::Selection);
    EXPECT_TRUE(c().selectionModeToggle->isOn());
    // The pressed tile is selected at once and the others are highlighted to show that they can be
    // picked.
    EXPECT_EQ(app.Look(app.Tile("Two")), ProjectObject::SelectedTint);
    EXPECT_EQ(app.Look(app.Tile("One")), ProjectObject::HighlightedTint);
    EXPECT_TRUE(SelectionButtonsShown());
    EXPECT_FALSE(app.Shown(c().newScoreButtonObject));
    // The same press must not also count as an ordinary click, which would open the project.
    EXPECT_EQ(app.SceneName(), "Project Manager") << "nothing opened";
    // Deselecting the last selected tile brings New back; selection mode stays.
    app.Click(app.Tile("Two"));
    EXPECT_TRUE(app.Shown(c().newScoreButtonObject));
    EXPECT_FALSE(app.Shown(c().deleteButtonObject));
    EXPECT_EQ(c().interactionMode, ProjectInteractionMode::Selection);
    // Leaving selection mode takes the toggle; an empty selection does not do it.
    app.Click(*c().selectionModeToggle);
    EXPECT_EQ(c().interactionMode, ProjectInteractionMode::Usage);
    EXPECT_EQ(app.Look(app.Tile("One")), ProjectObject::NormalTint);
  }
}

TEST_F(ProjectsScreenTest, DeleteAsksWithTheTitleOrTheCountAndLeavesSelectionMode) {
  for (const char* title : {"Gavotte", "Jig", "Reel", "Waltz"}) app.AddProject(title, "x", std::nullopt);
  app.Open();
  // Setting the toggle in code also switches the mode, so the click that follows selects the tile
  // instead of opening it.
  c().selectionModeToggle->set_isOn(true);
  app.Click(app.Tile("Jig"));
  // With no dialog open the helper returns its placeholder, so this shows that selecting a tile
  // does not ask anything.
  EXPECT_EQ(Question().find("\"Jig\"") != std::string::npos, false) << "asked before the click";
  c().OnDeleteButtonClick();
  EXPECT_EQ(Question(), "Delete the project \"Jig\"? This cannot be undone.");
  EXPECT_EQ(ConfirmFill(), DialogLook::Danger) << "a delete question asks in red";
  Confirm();
  EXPECT_EQ(app.Titles(), (Strings{"Gavotte", "Reel", "Waltz"}));
  // A finished delete leaves selection mode and resets the toggle with it, so the second round
  // below has to switch it on again.
  EXPECT_EQ(c().interactionMode, ProjectInteractionMode::Usage);
  EXPECT_FALSE(c().selectionModeToggle->isOn());
  EXPECT_TRUE(app.Shown(c().newScoreButtonObject));

  c().selectionModeToggle->set_isOn(true);
  for (const char* title : {"Gavotte", "Reel", "Waltz"}) app.Click(app.Tile(title));
  c().OnDeleteButtonClick();
  // One project is named by its title, while several are given as a number.
  EXPECT_EQ(Question(), "Delete these 3 projects? This cannot be undone.");
  Confirm();
  EXPECT_TRUE(app.Titles().empty());
  EXPECT_TRUE(app.Shown(c().newScoreButtonObject));
}

TEST_F(ProjectsScreenTest, ADeleteThatFailsIsShownAndTheListRefreshes) {
  for (const char* title : {"Gavotte", "Jig"}) app.AddProject(title, "x", std::nullopt);
  app.Open();
  c().selectionModeToggle->set_isOn(true);
  app.Click(app.Tile("Gavotte"));
  app.Click(app.Tile("Jig"));
  // A listed project whose folder is no longer where the list says: the store refuses it.
  for (auto& row : c().projectMetas) {
    // The change is made to the screen's own copy alone. The project on disk stays intact, and the
    // delete request carries a folder that does not match.
    if (row.projectMeta.Title == "Jig") row.projectMeta.ProjectFolderPath = (app.Data() / "Elsewhere").string();
  }
  c().OnDeleteButtonClick();
  Confirm();
  auto* info = app.OpenDialog<InformationDialog>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Text()->text(), Language::Get("msg-error-delete-projects"));
  // Gavotte is deleted even though Jig is refused, so the list has to be read again after a
  // partial failure as well.
  EXPECT_EQ(app.Titles(), (Strings{"Jig"})) << "the list shows what is left";
  EXPECT_EQ(c().interactionMode, ProjectInteractionMode::Usage);
}

TEST_F(ProjectsScreenTest, DuplicateAsksWithTheTitleOrTheCount) {
  app.AddProject("Etude", "x", std::nullopt);
  app.AddProject("Fugue", "y", std::nullopt);
  app.Open();
  c().selectionModeToggle->set_isOn(true);
  app.Click(app.Tile("Etude"));
  c().OnDuplicateButtonClick();
  EXPECT_EQ(Question(), "Make a copy of the project \"Etude\"?");
  EXPECT_EQ(ConfirmFill(), DialogLook::Primary);
  Confirm();
  // The copy keeps its title, so two tiles now carry the name Etude.
  EXPECT_EQ(app.Titles(), (Strings{"Etude", "Etude", "Fugue"}));
  c().selectionModeToggle->set_isOn(true);
  // The tile is picked by index because its title no longer identifies a single one; the tiles at
  // 0 and 2 are an Etude and the Fugue.
  app.Click(app.Tile(0));
  app.Click(app.Tile(2));
  c().OnDuplicateButtonClick();
  EXPECT_EQ(Question(), "Make copies of these 2 projects?");
}

TEST_F(ProjectsScreenTest, RenamingSeveralShowsOnlyCommonValuesAndKeepsWhatWasLeftAlone) {
  app.AddProject("Sonata", "Clara", "#3A6FF7");
  app.AddProject("Sonata", "Robert", "#D64545");
  app.AddProject("Rondo", "Clara", "#3A6FF7");
  app.Open();
  c().selectionModeToggle->set_isOn(true);
  // Two tiles share this title, so a lookup by name could not select both. Rondo stays unselected
  // and must not be renamed.
  for (size_t i = 0; i < c().TileCount(); ++i) {
    if (app.Tile(i).Title->text() == "Sonata") app.Click(app.Tile(i));
  }
  c().OnRenameButtonClick();
  auto* dialog = app.OpenDialog<ScoreInfoDialog>();
  ASSERT_NE(dialog, nullptr);
  // The marker is a translated text in angle brackets, built here from the same language entry the
  // dialog is expected to use.
  const std::string several = "<" + Language::Get("multiple-values") + ">";
  EXPECT_EQ(dialog->scoreNameNew->text(), "Sonata");
  // Clara and Robert differ, so the field shows the marker; Sonata is common to both and is shown
  // as it is.
  EXPECT_EQ(dialog->authorNameNew->text(), several);
  EXPECT_FALSE(dialog->HexColor().has_value()) << "several colours";
  // Just the title is edited. The author field still holds the marker when the dialog is
  // confirmed, and that text must not be stored as an author.
  dialog->scoreNameNew->set_text("Sonatina");
  app.Click(*dialog->ConfirmButton);
  app.Step(40);
  std::vector<std::string> sonatinas;
  for (const auto& meta : ScoreProjectManager::LoadAllProjectMetas()) {
    if (meta.Title == "Sonatina") sonatinas.push_back(*meta.Author + " " + *meta.HexColor);
  }
  // The store's order is not part of this check, so the collected lines are sorted before they are
  // compared.
  std::sort(sonatinas.begin(), sonatinas.end());
  EXPECT_EQ(sonatinas, (Strings{"Clara #3A6FF7", "Robert #D64545"})) << "own authors and colours kept";
  EXPECT_EQ(c().interactionMode, ProjectInteractionMode::Usage);
}

TEST_F(ProjectsScreenTest, TheRenameMarkerComesFromAnyProjectNotOnlyTheFirstThatDiffers) {
  // The second differs in its title, the third in its author.
  app.AddProject("A1", "Same", "#111111", 30);
  app.AddProject("A2", "Same", "#111111", 20);
  app.AddProject("A3", "Other", "#111111", 10);
  app.Open();
  // By date the oldest comes first, which gives A1, A2, A3. A2 differs from A1 in title but has
  // the same author, so a comparison that stopped there would offer Same as a common author and
  // miss Other.
  c().OnDateSortButtonClick();
  c().selectionModeToggle->set_isOn(true);
  for (size_t i = 0; i < 3; ++i) app.Click(app.Tile(i));
  c().OnRenameButtonClick();
  auto* dialog = app.OpenDialog<ScoreInfoDialog>();
  ASSERT_NE(dialog, nullptr);
  const std::string several = "<" + Language::Get("multiple-values") + ">";
  EXPECT_EQ(dialog->scoreNameNew->text(), several);
  EXPECT_EQ(dialog->authorNameNew->text(), several);
  // The colour is equal in all three, so it is offered as a value even though the title and author
  // are not.
  EXPECT_EQ(dialog->HexColor(), "#111111");
}

TEST_F(ProjectsScreenTest, NewOpensTheEditorOnTheNewProject) {
  app.Open();
  app.Click(*c().newScoreButtonObject);
  auto* dialog = app.OpenDialog<NewScoreDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->TrackTitleText->set_text("Prelude");
  app.Click(*dialog->ConfirmButton);
  ASSERT_TRUE(app.WaitForScene("Melodeck"));
  // One stored project with the typed title, whose path is also the one handed to the editor,
  // shows that the editor opened the new project and not another.
  const auto metas = ScoreProjectManager::LoadAllProjectMetas();
  ASSERT_EQ(metas.size(), 1u);
  EXPECT_EQ(metas.front().Title, "Prelude");
  EXPECT_EQ(Overlord::ProjectScorePath.get(), metas.front().ScoreFilePath);
}

TEST_F(ProjectsScreenTest, AnImportedScoreAddsATileWithoutOpeningIt) {
  app.AddProject("Old", "x", std::nullopt);
  app.Open();
  const fs::path file = app.Data() / "Imported Song.xml";
  // The content is the ready-made Ode to Joy under another file name, so the tile's title below
  // shows that the score's own title is used and not the name of the file.
  std::ofstream(file) << engine::Resources::LoadText(ScoreProjectSceneController::ODE_TO_JOY_PATH).value_or("");
  c().ImportScore();
  auto* browser = app.OpenDialog<FileBrowserDialog>();
  ASSERT_NE(browser, nullptr);
  // The whole path goes into the name field, so the browser does not have to be led to the folder
  // first.
  browser->fileNameInputField->set_text(file.string());
  app.Click(*browser->confirmButton);
  app.Step(80);
  // The new tile is sorted in, not appended: Ode comes before Old because d precedes l.
  EXPECT_EQ(app.Titles(), (Strings{"Ode to Joy", "Old"}));
  EXPECT_EQ(app.SceneName(), "Project Manager");
  EXPECT_EQ(engine::GameObject::FindObjectOfType<FileBrowserDialog>(), nullptr);

  // No score (a failure the flow has shown) changes nothing.
  c().OnScoreImported(nullptr);
  app.Step(3);
  EXPECT_EQ(app.Titles(), (Strings{"Ode to Joy", "Old"}));
}

// The side menu lists Import, Settings, Help and Credits, and each row runs its command.
TEST_F(ProjectsScreenTest, TheSideMenuRowsOpenImportSettingsHelpAndCredits) {
  app.Open();
  // Looks a row up by its object name, which stays the same when the language changes, and
  // searches again on each call in case the rows were rebuilt. A missing row throws, which fails
  // the test with the name in the message.
  auto row = [this](const std::string& name) -> engine::GameObject& {
    engine::Transform& rows = *c().sideMenu;
    for (int i = 0; i < rows.childCount(); ++i) {
      if (rows.GetChild(i).gameObject().name() == name) return rows.GetChild(i).gameObject();
    }
    throw std::out_of_range("no row " + name);
  };
  Strings labels;
  for (const char* name : {"Import", "Settings", "Help", "Credits"}) labels.push_back(row(name).GetComponentInChildren<engine::Text>()->text());
  // The label and the object name differ for Import, whose label ends in dots.
  EXPECT_EQ(labels, (Strings{"Import...", "Settings", "Help", "Credits"}));
  // A change of language writes the rows again.
  Language::Load(LanguageZone::de_de, true);
  // No frame is stepped between the change of language and this check, so the rows have to be
  // rewritten during the change itself.
  EXPECT_EQ(row("Credits").GetComponentInChildren<engine::Text>()->text(), "Mitwirkende");
  Language::Load(LanguageZone::en_gb, true);

  app.Click(row("Import"));
  auto* browser = app.OpenDialog<FileBrowserDialog>();
  ASSERT_NE(browser, nullptr);
  // The browser is cancelled before the next row is clicked, so that it does not stay open over
  // the menu.
  app.Click(*browser->CancelButton);
  app.Step(40);

  app.Click(row("Help"));
  EXPECT_NE(app.OpenDialog<HelpDialog>(), nullptr);
  // The help dialog is destroyed directly and not through a button; the two frames let it
  // disappear before Settings is clicked.
  for (auto* d : engine::GameObject::FindObjectsOfType<Dialog>()) d->Destroy();
  app.Step(2);

  app.Click(row("Settings"));
  // Half a second gives the settings menu time to slide in, and the same wait is used for its way
  // out.
  app.StepFor(0.5f);
  ASSERT_TRUE(c().settingsMenu);
  EXPECT_TRUE(c().isSettingsMenuActive);
  // The settings screen's own close slides it out again.
  c().settingsMenu->GetComponent<SettingsMenuController>()->OnCloseSettings.Invoke();
  app.StepFor(0.5f);
  EXPECT_FALSE(c().isSettingsMenuActive);

  app.Click(row("Credits"));
  app.Step(2);
  EXPECT_TRUE(c().creditsObject);
  // Save is a valid entry type but has no row in this menu, and asking for it here throws instead
  // of doing nothing.
  EXPECT_THROW(c().OnMenuEntryClick(SideMenuEntryType::Save), std::invalid_argument);
}

TEST_F(ProjectsScreenTest, EscapeAsksToQuitAndCancelLeavesTheScreen) {
  app.AddProject("Stay", "x", std::nullopt);
  app.Open();
  app.Key(engine::KeyCode::Escape);
  auto* dialog = app.OpenDialog<ConfirmationDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->questionText->text(), "Quit Melodeck?");
  app.Click(*dialog->CancelButton);
  app.Step(40);
  EXPECT_FALSE(engine::Application::isQuitting());
  EXPECT_EQ(app.Titles(), (Strings{"Stay"}));
  app.Key(engine::KeyCode::Escape);
  // The dialog is fetched again because the first one was cancelled and its pointer no longer
  // refers to the open question.
  dialog = app.OpenDialog<ConfirmationDialog>();
  app.Click(*dialog->ConfirmButton);
  app.Step(2);
  EXPECT_TRUE(engine::Application::isQuitting());
  // The quitting state is static, so without the reset it would carry over into the tests that run
  // after this one.
  engine::Application::Reset();
}

}  // namespace
