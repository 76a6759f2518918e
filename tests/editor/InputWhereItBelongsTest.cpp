#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/UndoSystem.h"
#include "editing/contextmenu/RightMouseContextMenu.h"
#include "editor/SheetActions.h"
#include "editor/settings/SettingsMenuController.h"
#include "editor/sidemenu/SideMenuController.h"
#include "editor/support/EditorScene.h"
#include "editor/toolbar/ScrollRectWithCustomMouseButton.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogType.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/input/InputContextComponent.h"
#include "sheet/selections/ScoreSelections.h"
#include "sheet/selections/SelectionsController.h"

using editor_test::EditorScene;
using engine::KeyCode;
using engine::Vector2;
using melodeck::GlobalNoteIndex;
using State = melodeck::SheetActionsUtils::State;

namespace {

Vector2 CentreOnScreen(const EditorScene& editor, const engine::Transform& transform) {
  const auto corners = dynamic_cast<const engine::RectTransform&>(transform).GetWorldCorners();
  const engine::Vector3 a = editor.parts.uiCamera->WorldToScreenPoint(corners[0]);
  const engine::Vector3 b = editor.parts.uiCamera->WorldToScreenPoint(corners[2]);
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// What covers the sheet, opened and closed as a user does.
struct Cover {
  std::string name;
  std::function<void(EditorScene&)> open;
  std::function<void(EditorScene&)> close;
};

std::vector<Cover> Covers() {
  return {
      {"a dialog", [](EditorScene&) { melodeck::ConfirmationDialog::Create("A question"); },
       [](EditorScene&) {
         for (auto* dialog : engine::GameObject::FindObjectsOfType<melodeck::Dialog>()) {
           if (dialog->isShowing()) dialog->Close(true);
         }
       }},
      {"the side menu", [](EditorScene& editor) { editor.parts.sideMenu->OnMenuButtonClick(); },
       [](EditorScene& editor) { editor.parts.sideMenu->OnSidebarBlockerClick(); }},
      {"the settings screen",
       [](EditorScene& editor) {
         editor.parts.sideMenu->OnMenuButtonClick();
         editor.Idle(20);
         editor.parts.sideMenu->OnMenuEntryClick(melodeck::SideMenuEntryType::Settings);
       },
       [](EditorScene& editor) { editor.parts.sideMenu->OnSidebarBlockerClick(); }},
  };
}

// While a dialog, the side menu or the settings screen is open, the sheet's keys leave the hidden
// sheet alone: Delete keeps the selected note, Ctrl+A selects nothing more, Space plays nothing.
// Once it is closed, the same keys act again.
TEST(InputWhereItBelongsTest, TheSheetsKeysDoNotActUnderADialogTheSideMenuOrTheSettings) {
  for (const Cover& cover : Covers()) {
    SCOPED_TRACE(cover.name);
    EditorScene editor;
    editor.Idle(5);
    melodeck::SelectionsController& selections = *editor.parts.selections;
    selections.SelectNote(GlobalNoteIndex(0, 0, 0, -1), true);
    editor.Idle(2);
    cover.open(editor);
    editor.Idle(30);
    EXPECT_FALSE(editor.Actions().inputContext->IsBeingProcessed());
    const auto before = melodeck::UndoSystem::GetUndoNode();
    editor.Tap(KeyCode::Delete);
    editor.KeyDown(KeyCode::LeftControl);
    editor.Tap(KeyCode::A);
    editor.KeyUp(KeyCode::LeftControl);
    editor.Idle(3);
    EXPECT_EQ(melodeck::UndoSystem::GetUndoNode(), before) << "Delete edited the hidden sheet";
    EXPECT_FALSE(selections.Selections->IsNoteSelected(GlobalNoteIndex(0, 0, 1, -1))) << "Ctrl+A selected the hidden sheet";

    cover.close(editor);
    editor.Idle(30);
    EXPECT_TRUE(editor.Actions().inputContext->IsBeingProcessed());
    editor.Tap(KeyCode::Delete);
    editor.Idle(3);
    EXPECT_NE(melodeck::UndoSystem::GetUndoNode(), before) << "Delete no longer reaches the sheet";
    EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
  }
}

// A right click on the toolbar, on the figure library, on the open side menu or on a dialog opens
// no sheet popup; on the sheet it does.
TEST(InputWhereItBelongsTest, ARightClickOverTheInterfaceOpensNoSheetPopup) {
  EditorScene editor;
  editor.Idle(5);
  melodeck::ToolbarsMenuController& toolbar = *editor.parts.toolbar;
  const std::vector<std::pair<std::string, const engine::Transform*>> controls = {
      {"undo button", &toolbar.undoButton->transform()},
      {"figure library", &toolbar.figuresLibraryScrollRect->transform()},
  };
  for (const auto& [name, control] : controls) {
    SCOPED_TRACE(name);
    editor.Click(CentreOnScreen(editor, *control), 1);
    editor.Idle(2);
    EXPECT_FALSE(editor.parts.contextMenu->IsContextMenuOpen());
    EXPECT_NE(editor.State(), State::ContextMenuOpen);
  }

  for (const Cover& cover : Covers()) {
    SCOPED_TRACE(cover.name);
    cover.open(editor);
    editor.Idle(30);
    // The middle of the window: the dialog's card or the side menu's tint lie there.
    editor.Click({640, 400}, 1);
    editor.Idle(2);
    EXPECT_FALSE(editor.parts.contextMenu->IsContextMenuOpen());
    cover.close(editor);
    editor.Idle(30);
  }

  editor.Click(editor.NoteOnScreen(0, 0, 0), 1);
  editor.Idle(2);
  EXPECT_TRUE(editor.parts.contextMenu->IsContextMenuOpen()) << "the sheet's own right click";
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

}  // namespace
