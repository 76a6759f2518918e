/*
 * Takes one editor through the toolbar's playback panel, display panel and command strip, and
 * saves a picture after each stage. The stages share a single scene, so each picture builds on the
 * toggles, selection and sub options that the stage before left behind. The checks along the way
 * cover only which library is open and that the whole run logged neither exceptions nor errors.
 * The parameters at the end repeat the run for each size and language.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/support/EditorPictures.h"
#include "editor/support/EditorScene.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/log/LogType.h"
#include "score/GlobalNoteIndex.h"
#include "sheet/selections/SelectionsController.h"

using editor_test::EditorScene;

namespace {

class ToolbarPicturesTest : public editor_test::SizeAndLanguageTest {
 protected:
  void Save(const EditorScene& editor, const std::string& name) const { SavePicture(editor, "toolbar", name); }
};

// The playback panel, the display panel, and the command strip with its Measure properties and
// Paste panels.
TEST_P(ToolbarPicturesTest, PanelsAndCommandStrip) {
  EditorScene editor(PictureOptions());
  melodeck::ToolbarsMenuController& toolbar = *editor.parts.toolbar;
  editor.Idle(20);
  toolbar.playingLibraryToggle->set_isOn(true);
  editor.Idle(30);
  EXPECT_TRUE(toolbar.IsPlayingLibraryOpen());
  Save(editor, "playback");
  // The playback toggle is still on here and the test doesn't touch it again: opening the display
  // panel has to close the playback panel by itself.
  toolbar.visualizationLibraryToggle->set_isOn(true);
  editor.Idle(30);
  EXPECT_TRUE(toolbar.IsVisualizationLibraryOpen());
  EXPECT_FALSE(toolbar.IsPlayingLibraryOpen());
  Save(editor, "display");
  toolbar.visualizationLibraryToggle->set_isOn(false);
  editor.parts.selections->SelectNote(melodeck::GlobalNoteIndex(0, 0, 0, -1), true);
  toolbar.OpenContextMenu();
  editor.Idle(30);
  Save(editor, "commands");
  for (const auto& button : toolbar.MainContextMenuButtons()) {
    if (button->OptionType == melodeck::ContextMenuOptionType::MeasureProperties) toolbar.OpenSubOptions(*button);
  }
  editor.Idle(30);
  Save(editor, "measure-properties");
  // Closes the Measure properties panel, so that the Paste panel opens from a strip with no sub
  // options showing.
  toolbar.HideAnyOpenSubOptions();
  for (const auto& button : toolbar.MainContextMenuButtons()) {
    if (button->OptionType == melodeck::ContextMenuOptionType::Paste) toolbar.OpenSubOptions(*button);
  }
  editor.Idle(30);
  Save(editor, "paste");
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
  EXPECT_EQ(editor.log.Count(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ToolbarPicturesTest,
                         ::testing::ValuesIn(editor_test::BothSizesIn({melodeck::LanguageZone::en_gb, melodeck::LanguageZone::zh_cn,
                                                                       melodeck::LanguageZone::de_de, melodeck::LanguageZone::pt_pt})));

}  // namespace
