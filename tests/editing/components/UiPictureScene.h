#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Language.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/input/InputContextManager.h"
#include "framework/text/FontFallbackMaster.h"
#include "support/TestEnvironment.h"

namespace component_test {

// The font replacement the app makes for Chinese: WenQuanYi Micro Hei ahead of the default chain.
inline void InstallChineseFontFallback() {
  using namespace melodeck;
  engine::Engine::Instance().BeginConstruction();
  auto* fonts = engine::GameObject::Create("Fonts")->AddComponent<FontFallbackMaster>();
  FontFallbackMaster::LanguageFontReplacement zh;
  zh.LanguageZone = LanguageZone::zh_cn;
  zh.FontAsset = FontAsset::ForFamily("WenQuanYi Micro Hei");
  zh.IsFirstFallback = true;
  fonts->fontConfigs = {{FontAsset::Default(), {zh}, {}}};
  engine::Engine::Instance().EndConstruction();
}

// MELODECK_GALLERY_DIR when set (to look at), else the test's cache.
inline std::filesystem::path PictureFolder(const testing_support::EngineFixture& fx) {
  std::filesystem::path folder = fx.cache().path();
  if (const char* dir = std::getenv("MELODECK_GALLERY_DIR")) folder = dir;
  std::filesystem::create_directories(folder);
  return folder;
}

// Writes what the window shows as `name` + `suffix` + ".png".
inline std::filesystem::path SaveWindow(const testing_support::EngineFixture& fx, const std::string& name,
                                        const std::string& suffix) {
  const auto file = PictureFolder(fx) / (name + suffix + ".png");
  engine::Screenshot::SavePng(file, engine::RenderSystem::Get().ReadPixels(nullptr));
  return file;
}

// A software-drawn window of the given size and language with the dialog templates, a Chinese
// font fallback and an empty editor canvas; pictures go to MELODECK_GALLERY_DIR when set.
struct UiPictureScene {
  testing_support::EngineFixture fx;
  engine::Canvas* canvas = nullptr;
  std::string suffix;

  static engine::EngineOptions Options(int width, int height) {
    engine::EngineOptions options;
    options.width = width;
    options.height = height;
    return options;
  }

  UiPictureScene(int width, int height, melodeck::LanguageZone zone) : fx(Options(width, height)) {
    using namespace melodeck;
    engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(width, height));
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    DialogTemplates::Register();
    engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();
    InstallChineseFontFallback();
    engine::Engine::Instance().BeginConstruction();
    auto* editor = engine::GameObject::CreateWith<engine::RectTransform>("Editor");
    canvas = editor->AddComponent<engine::Canvas>();
    auto& back = DialogLook::Stretch(DialogLook::NewRect("Background", editor->transform()));
    back.gameObject().AddComponent<engine::Image>()->set_color(engine::Color::FromBytes(0xF4, 0xF5, 0xF8));
    engine::Engine::Instance().EndConstruction();
    Language::Load(zone, true);
    suffix = "-" + std::to_string(width) + "x" + std::to_string(height) + "-" + LanguageTypeExtensions::ToZoneName(zone);
  }
  ~UiPictureScene() {
    melodeck::Dialog::ResetForTests();
    melodeck::InputContextManager::ResetForTests();
    engine::Tweens::Reset();
    melodeck::Language::Unload();
  }

  // Writes the window as `name` with the size and language suffix; returns the file.
  std::filesystem::path Save(const std::string& name) { return SaveWindow(fx, name, suffix); }
};

}  // namespace component_test
