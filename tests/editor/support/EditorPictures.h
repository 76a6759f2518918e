#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace editor_test
