#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "editor/SheetActions.h"
#include "editor/support/EditorPictures.h"
#include "editor/support/EditorScene.h"
#include "engine/log/LogType.h"

using editor_test::EditorScene;
using melodeck::SheetActionsUtils;

namespace {

class EditorPicturesTest : public ::testing::TestWithParam<std::tuple<int, int, melodeck::LanguageZone>> {
 protected:
  void Save(const EditorScene& editor, const std::string& name) {
    auto [width, height, zone] = GetParam();
    editor_test::SavePicture(editor, "editor", name, width, height, zone);
  }
};

// The hover outline on a note, the Delete mode's underlay, and the popup after a right click.
TEST_P(EditorPicturesTest, HoverDeleteModeAndPopup) {
  auto [width, height, zone] = GetParam();
  EditorScene::Options options;
  options.width = width;
  options.height = height;
  options.zone = zone;
  options.software = true;
  EditorScene editor(options);
  editor.Idle(30);
  editor.MoveMouse(editor.NoteOnScreen(0, 0, 0));
  editor.Idle(2);
  Save(editor, "hover");
  editor.Actions().ModeToggle(SheetActionsUtils::State::Delete);
  editor.MoveMouse(editor.NoteOnScreen(1, 0, 0));
  editor.Idle(2);
  Save(editor, "delete-mode");
  editor.Actions().ModeToggle(SheetActionsUtils::State::Select);
  editor.Idle(2);
  // A note above the toolbar at both sizes.
  editor.Click(editor.NoteOnScreen(1, 0, 0), 1);
  editor.Idle(2);
  EXPECT_EQ(editor.State(), SheetActionsUtils::State::ContextMenuOpen);
  Save(editor, "popup");
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, EditorPicturesTest,
                         ::testing::Values(std::make_tuple(1280, 800, melodeck::LanguageZone::en_gb),
                                           std::make_tuple(1280, 800, melodeck::LanguageZone::zh_cn),
                                           std::make_tuple(720, 1280, melodeck::LanguageZone::en_gb),
                                           std::make_tuple(720, 1280, melodeck::LanguageZone::zh_cn)));

}  // namespace
