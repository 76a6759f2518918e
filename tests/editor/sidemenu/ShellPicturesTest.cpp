/*
 * Walks the whole editor through the side menu, the settings and help mode, saving a picture at
 * each stage. The test runs once for each combination of size and language, and the stages share
 * one scene, so each has to be left before the next begins.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/SheetActions.h"
#include "editor/help/HelpController.h"
#include "editor/help/HelpDialog.h"
#include "editor/helpmode/HelpModeHitHandler_HelpDialog.h"
#include "editor/sidemenu/SideMenuController.h"
#include "editor/sidemenu/SideMenuEntryType.h"
#include "editor/support/EditorPictures.h"
#include "editor/support/EditorScene.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/log/LogType.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/AwesomeToggle.h"

using editor_test::EditorScene;

namespace {

// The side menu, the settings in its place, and help mode with the browser at a toolbar topic.
class ShellPicturesTest : public editor_test::SizeAndLanguageTest {
 protected:
  void Save(const EditorScene& editor, const std::string& name) const { SavePicture(editor, "shell", name); }
  // Averages two opposite corners in world space, then projects that point with the UI camera,
  // since clicks are given in screen coordinates. The reference cast throws if the control has no
  // rectangle transform.
  static engine::Vector2 ScreenCentre(EditorScene& editor, const engine::Component& control) {
    const auto corners = dynamic_cast<const engine::RectTransform&>(control.transform()).GetWorldCorners();
    const engine::Vector3 screen = editor.parts.uiCamera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    return {screen.x, screen.y};
  }
};

TEST_P(ShellPicturesTest, SideMenuSettingsAndHelpMode) {
  EditorScene editor(PictureOptions());
  editor.Idle(30);
  melodeck::SideMenuController& menu = *editor.parts.sideMenu;
  menu.OnMenuButtonClick();
  editor.Idle(30);
  Save(editor, "side-menu");
  menu.OnMenuEntryClick(melodeck::SideMenuEntryType::Settings);
  editor.Idle(30);
  Save(editor, "settings");
  // Closes the menu with the settings in it, so the following clicks can reach the toolbar.
  menu.OnSidebarBlockerClick();
  editor.Idle(30);

  editor.Click(ScreenCentre(editor, *editor.parts.helpModeToggle));
  editor.Idle(10);
  editor.Click(ScreenCentre(editor, *editor.parts.toolbar->playToggle));
  editor.Idle(90);
  // Without the help dialog the last picture would show the wrong state.
  ASSERT_NE(editor.parts.helpModeHandler->Dialog(), nullptr);
  Save(editor, "help-mode");
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ShellPicturesTest,
                         ::testing::ValuesIn(editor_test::BothSizesIn({melodeck::LanguageZone::en_gb, melodeck::LanguageZone::zh_cn})));

}  // namespace
