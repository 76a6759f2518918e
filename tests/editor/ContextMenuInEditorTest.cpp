#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editing/Notification.h"
#include "editing/UndoSystem.h"
#include "editing/contextmenu/ContextMenuActions.h"
#include "editing/contextmenu/RightMouseContextMenu.h"
#include "editing/contextmenu/RightMouseContextMenuPopup.h"
#include "editing/contextmenu/RightMouseContextMenuPopupItem.h"
#include "editor/Melodeck.h"
#include "editor/SheetActions.h"
#include "editor/support/EditorPictures.h"
#include "editor/support/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogType.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/Dialog.h"
#include "sheet/selections/SelectionsController.h"
#include "sheet/support/ZooScores.h"

using editor_test::EditorScene;
using engine::Vector2;
using melodeck::ContextMenuOptionType;
using melodeck::RightMouseContextMenuPopup;
using melodeck::RightMouseContextMenuPopupItem;
using State = melodeck::SheetActionsUtils::State;
using sheet_test::M;
using sheet_test::N;

namespace {

// A rectangle on screen, in pixels from the bottom left.
struct ScreenBox {
  float left, bottom, right, top;
  [[nodiscard]] Vector2 Centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
};

ScreenBox OnScreen(const EditorScene& editor, const engine::Transform& transform) {
  const auto corners = dynamic_cast<const engine::RectTransform&>(transform).GetWorldCorners();
  const engine::Vector3 a = editor.parts.uiCamera->WorldToScreenPoint(corners[0]);
  const engine::Vector3 b = editor.parts.uiCamera->WorldToScreenPoint(corners[2]);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Pixels of the label's box much brighter than the menu's dark fill: the drawn letters.
int LitPixels(const engine::PixelBuffer& frame, const ScreenBox& box) {
  int lit = 0;
  for (int y = std::max(0, static_cast<int>(frame.height - box.top)); y < std::min(frame.height, static_cast<int>(frame.height - box.bottom)); ++y) {
    for (int x = std::max(0, static_cast<int>(box.left)); x < std::min(frame.width, static_cast<int>(box.right)); ++x) {
      const auto p = frame.At(x, y);
      lit += (p.r + p.g + p.b) / 3 > 110 ? 1 : 0;
    }
  }
  return lit;
}

bool AnyDialogShowing() {
  for (auto* dialog : engine::GameObject::FindObjectsOfType<melodeck::Dialog>()) {
    if (dialog->isShowing()) return true;
  }
  return false;
}

std::vector<const melodeck::Notification*> ShownNotifications() {
  std::vector<const melodeck::Notification*> shown;
  for (auto* toast : engine::GameObject::FindObjectsOfType<melodeck::Notification>()) {
    if (toast->gameObject().activeInHierarchy()) shown.push_back(toast);
  }
  return shown;
}

// A repeated section over the first two measures, the second its first ending: every command of
// the popup does something to a note of the second measure.
melodeck::ScorePtr RepeatedTune() {
  M first{{N(1, "C5"), N(1, "D5"), N(1, "E5"), N(1, "F5")}};
  first.repeatStart = true;
  M second{{N(1, "G4"), N(1, "A4"), N(1, "B4"), N(1, "C5")}};
  second.repeatEnd = true;
  second.ending = 1;
  M third{{N(2, "D5"), N(2, "E5")}};
  M fourth{{N(4, "C5")}};
  return sheet_test::MakeScore({{"Melody", {{first, second, third, fourth}}}}, "Tune");
}

class ContextMenuInEditorTest : public editor_test::SizeAndLanguageTest {
 protected:
  // Right-clicks the second measure's first note, which selects it, and opens the popup there.
  RightMouseContextMenuPopup& OpenOnFirstNote(EditorScene& editor) const {
    editor.Click(editor.NoteOnScreen(0, 1, 0), 1);
    EXPECT_EQ(editor.State(), State::ContextMenuOpen);
    return *editor.parts.contextMenu->ContextMenu();
  }
  static RightMouseContextMenuPopupItem* EntryOf(const RightMouseContextMenuPopup& level, ContextMenuOptionType option) {
    for (const auto& item : level.GetPopupItems()) {
      if (item && item->OptionType() == option) return item.get();
    }
    return nullptr;
  }
};

// Every sub-menu of the popup, opened from a right click on a note as a user opens it, shows each
// of its entries with the label drawn inside the window, and a click on an enabled entry runs its
// command (a step in the history, a dialog or a notice), on a disabled one nothing.
TEST_P(ContextMenuInEditorTest, EverySubMenuShowsItsLabelsInTheWindowAndItsEntriesRunTheirCommands) {
  auto [width, height, zone] = GetParam();
  EditorScene editor(PictureOptions());
  editor.parts.melodeck->CreateScore(RepeatedTune());
  editor.Idle(5);
  // Something to paste.
  editor.parts.selections->SelectNote({0, 1, 0, -1}, true);
  editor.Actions().contextMenuActions->Copy();
  editor.parts.selections->DeselectAllNotes();
  editor.Idle(2);

  const std::vector<std::pair<ContextMenuOptionType, const char*>> subMenus = {
      {ContextMenuOptionType::Paste, "paste"},         {ContextMenuOptionType::Cut, "cut"},
      {ContextMenuOptionType::Delete, "delete"},       {ContextMenuOptionType::Tuplets, "tuplets"},
      {ContextMenuOptionType::RepeatSection, "repeat-sections"}, {ContextMenuOptionType::MeasureProperties, "measure-properties"},
  };
  for (const auto& [option, name] : subMenus) {
    SCOPED_TRACE(std::string(name) + " " + Where());
    RightMouseContextMenuPopup& level = OpenOnFirstNote(editor);
    RightMouseContextMenuPopupItem* parent = EntryOf(level, option);
    ASSERT_NE(parent, nullptr);
    // Resting on the entry opens its sub-menu.
    editor.MoveMouse(OnScreen(editor, parent->transform()).Centre());
    editor.Idle(12);
    RightMouseContextMenuPopup* sub = level.SubMenu();
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->IsShown());
    SavePicture(editor, "context-menu", name);
    const engine::PixelBuffer frame = engine::RenderSystem::Get().ReadPixels(nullptr);
    const ScreenBox subBox = OnScreen(editor, sub->transform());
    const size_t entries = sub->GetPopupItems().size();
    ASSERT_GT(entries, 1u);
    for (size_t i = 0; i < entries; ++i) {
      const RightMouseContextMenuPopupItem& item = *sub->GetPopupItems()[i];
      SCOPED_TRACE(item.Label()->text());
      const ScreenBox label = OnScreen(editor, item.Label()->transform());
      EXPECT_GE(label.left, 0);
      EXPECT_GE(label.bottom, 0);
      EXPECT_LE(label.right, static_cast<float>(width));
      EXPECT_LE(label.top, static_cast<float>(height));
      EXPECT_GE(label.bottom, subBox.bottom - 0.5f) << "the label lies below its level's background";
      EXPECT_LE(label.top, subBox.top + 0.5f);
      EXPECT_GT(label.top - label.bottom, 12.0f) << "the entry has no height";
      EXPECT_GT(LitPixels(frame, label), 20) << "no letters drawn";
    }

    // A click on every entry, each from a freshly opened sub-menu.
    int commandsRun = 0;
    for (size_t i = 0; i < entries; ++i) {
      if (i > 0) {
        // A click on the entry opens its sub-menu at once.
        RightMouseContextMenuPopup& reopened = OpenOnFirstNote(editor);
        editor.Click(OnScreen(editor, EntryOf(reopened, option)->transform()).Centre());
      }
      ASSERT_TRUE(sub->IsShown());
      const RightMouseContextMenuPopupItem& item = *sub->GetPopupItems()[i];
      SCOPED_TRACE(item.Label()->text());
      const bool enabled = item.IsInteractable();
      const auto before = melodeck::UndoSystem::GetUndoNode();
      const auto toastsBefore = ShownNotifications();
      editor.Click(OnScreen(editor, item.transform()).Centre());
      editor.Idle(2);
      bool toast = false;
      for (const auto* shown : ShownNotifications()) {
        toast = toast || std::find(toastsBefore.begin(), toastsBefore.end(), shown) == toastsBefore.end();
      }
      const bool ran = melodeck::UndoSystem::GetUndoNode() != before || AnyDialogShowing() || toast;
      EXPECT_EQ(ran, enabled);
      commandsRun += ran ? 1 : 0;
      if (enabled) {
        EXPECT_FALSE(editor.parts.contextMenu->IsContextMenuOpen());
      }
      // Back to the score as it was, no dialog open.
      for (auto* dialog : engine::GameObject::FindObjectsOfType<melodeck::Dialog>()) {
        if (dialog->isShowing()) dialog->Close(true);
      }
      if (melodeck::UndoSystem::GetUndoNode() != before) editor.Actions().Undo();
      editor.parts.contextMenu->Hide();
      editor.Idle(2);
    }
    EXPECT_GT(commandsRun, 0);
  }
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
  EXPECT_EQ(editor.log.Count(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ContextMenuInEditorTest,
                         ::testing::ValuesIn(editor_test::BothSizesIn({melodeck::LanguageZone::en_gb, melodeck::LanguageZone::zh_cn})));

}  // namespace
