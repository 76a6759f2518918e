/*
 * Checks help mode in a full editor scene: with the mode on, a tap on a toolbar control opens the
 * help browser at that control's topic instead of operating the control. The fixture's helpers
 * turn a control into a screen click and then read which link the browser has focused. The mode is
 * switched on and off by tapping its own toggle, so the order of taps matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/help/HelpController.h"
#include "editor/help/HelpDialog.h"
#include "editor/helpmode/HelpModeBlocker.h"
#include "editor/helpmode/HelpModeHitHandler_HelpDialog.h"
#include "editor/sidemenu/SideMenuController.h"
#include "editor/support/EditorScene.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/AwesomeToggle.h"
#include "player/SheetPlayer.h"

using namespace melodeck;

namespace {

class EditorHelpModeTest : public ::testing::Test {
 protected:
  // A control's centre on screen, through the editor's UI camera.
  engine::Vector2 ScreenCentre(const engine::Component& control) {
    const auto corners = dynamic_cast<const engine::RectTransform&>(control.transform()).GetWorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Vector3 screen = scene.parts.uiCamera->WorldToScreenPoint(centre);
    return {screen.x, screen.y};
  }
  void Tap(const engine::Component& control) {
    scene.Click(ScreenCentre(control));
    scene.Idle(60);
  }
  // Empty when there is no dialog, no browser inside it, or no focused occurrence, which a
  // negative index marks. The index is checked before it is used on the list.
  std::optional<std::string> FocusedLink() {
    HelpDialog* dialog = scene.parts.helpModeHandler->Dialog();
    HelpController* browser = dialog != nullptr ? dialog->Controller() : nullptr;
    if (browser == nullptr || browser->CurrentOccurrence() < 0) return std::nullopt;
    return browser->OccurrencesList()[static_cast<size_t>(browser->CurrentOccurrence())].LinkID;
  }

  editor_test::EditorScene scene;
};

TEST_F(EditorHelpModeTest, ATapOnAToolbarOrMenuControlOpensTheBrowserAtItsLinkWithoutOperatingIt) {
  Tap(*scene.parts.helpModeToggle);
  ASSERT_TRUE(scene.parts.helpModeBlocker->IsActive());
  ToolbarsMenuController& toolbar = *scene.parts.toolbar;
  // Read before the tap, so the later comparison shows that the tap left the player's state alone.
  const bool wasPlaying = !scene.parts.sheetPlayer->IsStopped();
  Tap(*toolbar.playToggle);
  EXPECT_EQ(FocusedLink(), std::optional<std::string>("play"));
  EXPECT_EQ(!scene.parts.sheetPlayer->IsStopped(), wasPlaying) << "the control did not act";
  // The open browser lies over the toolbar's middle; closed, the next topic reopens it.
  scene.parts.helpModeHandler->Dialog()->Close();
  scene.Idle(30);
  Tap(*toolbar.undoButton);
  EXPECT_EQ(FocusedLink(), std::optional<std::string>("undo"));

  Tap(*scene.parts.helpModeToggle);
  EXPECT_FALSE(scene.parts.helpModeBlocker->IsActive());
  EXPECT_EQ(scene.parts.helpModeHandler->Dialog(), nullptr) << "leaving help mode destroys the browser";
}

}  // namespace
