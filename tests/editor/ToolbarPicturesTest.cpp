#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "editor/support/EditorScene.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/log/LogType.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "framework/LanguageTypeExtensions.h"
#include "score/GlobalNoteIndex.h"
#include "sheet/selections/SelectionsController.h"

using editor_test::EditorScene;

namespace {

class ToolbarPicturesTest : public ::testing::TestWithParam<std::tuple<int, int, melodeck::LanguageZone>> {
 protected:
  EditorScene::Options Options() const {
    auto [width, height, zone] = GetParam();
    EditorScene::Options options;
    options.width = width;
    options.height = height;
    options.zone = zone;
    options.software = true;
    return options;
  }
  void Save(EditorScene& editor, const std::string& name) {
    auto [width, height, zone] = GetParam();
    const char* dir = std::getenv("MELODECK_GALLERY_DIR");
    const std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : editor.fixture().cache().path();
    std::filesystem::create_directories(folder);
    const auto file = folder / ("toolbar-" + name + "-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
                                melodeck::LanguageTypeExtensions::ToZoneName(zone) + ".png");
    ASSERT_TRUE(engine::Screenshot::SavePng(file, engine::RenderSystem::Get().ReadPixels(nullptr)));
  }
};

// The playback panel, the display panel, and the command strip with its Measure properties panel.
TEST_P(ToolbarPicturesTest, PanelsAndCommandStrip) {
  EditorScene editor(Options());
  melodeck::ToolbarsMenuController& toolbar = *editor.parts.toolbar;
  editor.Idle(20);
  toolbar.playingLibraryToggle->set_isOn(true);
  editor.Idle(30);
  EXPECT_TRUE(toolbar.IsPlayingLibraryOpen());
  Save(editor, "playback");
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
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
  EXPECT_EQ(editor.log.Count(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ToolbarPicturesTest,
                         ::testing::Values(std::make_tuple(1280, 800, melodeck::LanguageZone::en_gb),
                                           std::make_tuple(1280, 800, melodeck::LanguageZone::zh_cn),
                                           std::make_tuple(720, 1280, melodeck::LanguageZone::en_gb),
                                           std::make_tuple(720, 1280, melodeck::LanguageZone::zh_cn),
                                           std::make_tuple(1280, 800, melodeck::LanguageZone::de_de),
                                           std::make_tuple(720, 1280, melodeck::LanguageZone::de_de),
                                           std::make_tuple(1280, 800, melodeck::LanguageZone::pt_pt),
                                           std::make_tuple(720, 1280, melodeck::LanguageZone::pt_pt)));

}  // namespace
