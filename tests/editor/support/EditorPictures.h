#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "editor/support/EditorScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/LanguageZone.h"

namespace editor_test {

// Pictures of the editor for people to look at: in MELODECK_GALLERY_DIR when set, else in the
// scene's temporary cache folder, named prefix-name-WxH-zone.png.
inline void SavePicture(const EditorScene& editor, const std::string& prefix, const std::string& name, int width, int height,
                        melodeck::LanguageZone zone) {
  std::filesystem::path dir = editor.fixture().cache().path();
  if (const char* gallery = std::getenv("MELODECK_GALLERY_DIR")) {
    std::filesystem::create_directories(gallery);
    dir = gallery;
  }
  const auto file = dir / (prefix + "-" + name + "-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
                           melodeck::LanguageTypeExtensions::ToZoneName(zone) + ".png");
  ASSERT_TRUE(engine::Screenshot::SavePng(file, engine::RenderSystem::Get().ReadPixels(nullptr)));
  EXPECT_GT(std::filesystem::file_size(file), 5000u);
}

using SizeAndLanguage = std::tuple<int, int, melodeck::LanguageZone>;

// The editor's two window sizes, landscape and portrait, in each language of `zones`.
inline std::vector<SizeAndLanguage> BothSizesIn(std::initializer_list<melodeck::LanguageZone> zones) {
  std::vector<SizeAndLanguage> cases;
  for (const melodeck::LanguageZone zone : zones) {
    cases.emplace_back(1280, 800, zone);
    cases.emplace_back(720, 1280, zone);
  }
  return cases;
}

// A test run once for each window size and language.
class SizeAndLanguageTest : public ::testing::TestWithParam<SizeAndLanguage> {
 protected:
  [[nodiscard]] EditorScene::Options SceneOptions() const {
    auto [width, height, zone] = GetParam();
    EditorScene::Options options;
    options.width = width;
    options.height = height;
    options.zone = zone;
    return options;
  }
  // Drawn by the software renderer, whose pixels can be read back.
  [[nodiscard]] EditorScene::Options PictureOptions() const {
    EditorScene::Options options = SceneOptions();
    options.software = true;
    return options;
  }
  void SavePicture(const EditorScene& editor, const std::string& prefix, const std::string& name) const {
    auto [width, height, zone] = GetParam();
    editor_test::SavePicture(editor, prefix, name, width, height, zone);
  }
  [[nodiscard]] std::string Where() const {
    auto [width, height, zone] = GetParam();
    return std::to_string(width) + "x" + std::to_string(height) + " " + melodeck::LanguageTypeExtensions::ToZoneName(zone);
  }
};

}  // namespace editor_test
