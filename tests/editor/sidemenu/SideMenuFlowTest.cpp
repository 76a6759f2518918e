/*
 * Sends a score out through the side menu's export and brings it back through its import, using
 * the real dialogs and a temporary directory. The title and part count noted at the start are the
 * yardstick at the end, after the score has been replaced in between. Each command is followed by
 * idle frames, because the next dialog is looked up only after they have run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editing/dialogs/ExportChoiceDialog.h"
#include "editor/sidemenu/SideMenuController.h"
#include "editor/support/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "io/common/ExportType.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/support/XmlValidation.h"
#include "score/Score.h"
#include "score/projects/ScoreConfigData.h"
#include "editor/Melodeck.h"
#include "support/TempDir.h"

using namespace melodeck;
namespace fs = std::filesystem;

namespace {

// Skips browsers that exist without showing, so the one used for the export is not mistaken for
// the import's. Returns null when none is showing.
FileBrowserDialog* Browser() {
  for (auto* browser : engine::GameObject::FindObjectsOfType<FileBrowserDialog>()) {
    if (browser->isShowing()) return browser;
  }
  return nullptr;
}

// The side menu's Export and Import go through the export and import flows: the exported
// MusicXML is valid and comes back as the editor's score.
TEST(SideMenuFlowTest, ExportAndImportGoThroughTheFlows) {
  editor_test::EditorScene scene;
  testing_support::TempDir dir;
  SideMenuController& menu = *scene.parts.sideMenu;
  const std::string title = scene.ScoreModel().Title.value_or("");
  const size_t parts = scene.ScoreModel().Parts.size();

  menu.OnMenuEntryClick(SideMenuEntryType::Export);
  scene.Idle(40);
  auto* choice = engine::GameObject::FindObjectOfType<ExportChoiceDialog>();
  ASSERT_NE(choice, nullptr);
  // The buttons are indexed by the enum's value, so their order must match it; at() throws if
  // there is none.
  choice->exportChoiceButtons.at(static_cast<size_t>(ExportType::MusicXML))->onClick.Invoke();
  scene.Idle(60);
  FileBrowserDialog* browser = Browser();
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(browser->OpenDirectory(dir.path().string()));
  // Entered without an extension: the export adds .xml itself.
  browser->fileNameInputField->set_text("Exported");
  browser->confirmButton->onClick.Invoke();
  scene.Idle(60);
  const fs::path file = dir.path() / "Exported.xml";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_TRUE(scene.log.Contains("Exported.xml")) << "the media scanner stand-in logs the path";
  // Schema validation is skipped where no validator is available.
  if (io_test::XmlValidation::Available()) {
    EXPECT_TRUE(io_test::XmlValidation::ValidatesAsMusicXml({file}));
  }

  // A new score, then the exported one imported back.
  scene.parts.melodeck->CreateEmptyScore(ScoreConfigData());
  scene.Idle(2);
  // Opened first, so the closed menu at the end is the import's doing.
  menu.OnMenuButtonClick();
  scene.Idle(20);
  menu.OnMenuEntryClick(SideMenuEntryType::Import);
  scene.Idle(60);
  browser = Browser();
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(browser->OpenDirectory(dir.path().string()));
  browser->fileNameInputField->set_text("Exported.xml");
  browser->confirmButton->onClick.Invoke();
  scene.Idle(60);
  EXPECT_EQ(scene.ScoreModel().Parts.size(), parts);
  EXPECT_EQ(scene.ScoreModel().Title.value_or(""), title);
  EXPECT_FALSE(menu.isSidebarOpen()) << "a delivered score closes the menu";
}

}  // namespace
