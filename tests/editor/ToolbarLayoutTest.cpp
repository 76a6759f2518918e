#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "editor/support/EditorScene.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/LanguageTypeExtensions.h"

using editor_test::EditorScene;

namespace {

class ToolbarLayoutTest : public ::testing::TestWithParam<std::tuple<int, int, melodeck::LanguageZone>> {
 protected:
  EditorScene::Options Options() const {
    auto [width, height, zone] = GetParam();
    EditorScene::Options options;
    options.width = width;
    options.height = height;
    options.zone = zone;
    return options;
  }
  std::string Where() const {
    auto [width, height, zone] = GetParam();
    return std::to_string(width) + "x" + std::to_string(height) + " " + melodeck::LanguageTypeExtensions::ToZoneName(zone);
  }
};

// The open playback panel keeps a margin to both sides of the screen.
TEST_P(ToolbarLayoutTest, PlaybackPanelStaysInsideTheScreen) {
  EditorScene editor(Options());
  melodeck::ToolbarsMenuController& toolbar = *editor.parts.toolbar;
  editor.Idle(5);
  toolbar.playingLibraryToggle->set_isOn(true);
  editor.Idle(30);
  ASSERT_TRUE(toolbar.IsPlayingLibraryOpen());
  const auto& panel = *toolbar.playingLibraryButton->SubOptions;
  const engine::Canvas* canvas = panel.GetComponentInParent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(canvas->rootCanvas(), nullptr);
  const auto screen = dynamic_cast<const engine::RectTransform&>(canvas->rootCanvas()->transform()).GetWorldCorners();
  const auto corners = panel.GetWorldCorners();
  // In screen pixels from the screen's left and bottom edges.
  const float width = static_cast<float>(std::get<0>(GetParam())), height = static_cast<float>(std::get<1>(GetParam()));
  const float perPixel = (screen[2].x - screen[0].x) / width;
  const float left = (corners[0].x - screen[0].x) / perPixel, right = (corners[2].x - screen[0].x) / perPixel;
  const float bottom = (corners[0].y - screen[0].y) / perPixel, top = (corners[2].y - screen[0].y) / perPixel;
  EXPECT_GE(left, 15.0f) << Where();
  EXPECT_LE(right, width - 15.0f) << Where();
  EXPECT_GE(bottom, 0.0f) << Where();
  EXPECT_LE(top, height) << Where();
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ToolbarLayoutTest,
                         ::testing::ValuesIn([] {
                           std::vector<std::tuple<int, int, melodeck::LanguageZone>> cases;
                           for (auto zone : {melodeck::LanguageZone::en_gb, melodeck::LanguageZone::de_de,
                                             melodeck::LanguageZone::pt_pt, melodeck::LanguageZone::zh_cn}) {
                             cases.emplace_back(1280, 800, zone);
                             cases.emplace_back(720, 1280, zone);
                           }
                           return cases;
                         }()));

}  // namespace
