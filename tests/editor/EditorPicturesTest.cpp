/*
 * Takes one editor scene per size and language through a hovered note, the Delete mode and a
 * right-click popup, saving a picture at each stop. The picture contents are not compared here:
 * the checks cover the popup state and the absence of logged exceptions, so a change in looks
 * shows only in the saved pictures.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/SheetActions.h"
#include "editor/support/EditorPictures.h"
#include "editor/support/EditorScene.h"
#include "engine/log/LogType.h"

using editor_test::EditorScene;
using melodeck::SheetActionsUtils;

namespace {

class EditorPicturesTest : public editor_test::SizeAndLanguageTest {
 protected:
  void Save(const EditorScene& editor, const std::string& name) const { SavePicture(editor, "editor", name); }
};

// The hover outline on a note, the Delete mode's underlay, and the popup after a right click.
TEST_P(EditorPicturesTest, HoverDeleteModeAndPopup) {
  EditorScene editor(PictureOptions());
  editor.Idle(30);
  editor.MoveMouse(editor.NoteOnScreen(0, 0, 0));
  editor.Idle(2);
  Save(editor, "hover");
  editor.Actions().ModeToggle(SheetActionsUtils::State::Delete);
  editor.MoveMouse(editor.NoteOnScreen(1, 0, 0));
  editor.Idle(2);
  Save(editor, "delete-mode");
  // The stops share one scene, so the Select state is back before the right click that is to open
  // the popup.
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
                         ::testing::ValuesIn(editor_test::BothSizesIn({melodeck::LanguageZone::en_gb, melodeck::LanguageZone::zh_cn})));

}  // namespace
