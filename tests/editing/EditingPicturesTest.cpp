/*
 * Renders the notifications and the internal-error dialog in software and saves a PNG of each, in
 * several languages and in a landscape and a portrait size. A case starts the engine, registers
 * the dialog templates, builds a plain canvas scene with its fonts, loads the language and then
 * shows the toasts and the dialog in turn. The assertions cover only that a picture was saved and
 * is not trivially small; how it looks has to be judged by eye.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "editing/EditingTemplates.h"
#include "editing/InternalErrorDialog.h"
#include "editing/NotificationSystem.h"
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
#include "framework/text/FontAsset.h"
#include "framework/text/FontFallbackMaster.h"
#include "support/TestEnvironment.h"

using namespace melodeck;

namespace {

// With MELODECK_GALLERY_DIR set, the pictures go to that directory, which is created if needed;
// otherwise they land in the fixture's own cache directory.
std::filesystem::path PictureDir(const testing_support::EngineFixture& fx) {
  if (const char* dir = std::getenv("MELODECK_GALLERY_DIR")) {
    std::filesystem::create_directories(dir);
    return dir;
  }
  return fx.cache().path();
}

class EditingPicturesTest : public ::testing::TestWithParam<std::tuple<int, int, LanguageZone>> {
 protected:
  // Dialogs, input contexts, tweens and the language are shared by the whole process and are reset
  // for the next case. The engine fixture is a local of the test body, so it is already gone when
  // this runs.
  ~EditingPicturesTest() override {
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    engine::Tweens::Reset();
    Language::Unload();
  }
};

// The toasts of every kind over a placeholder editor, then the internal-error report over them.
TEST_P(EditingPicturesTest, ToastsAndTheErrorReportArePictured) {
  auto [width, height, zone] = GetParam();
  engine::EngineOptions options;
  options.width = width;
  options.height = height;
  testing_support::EngineFixture fx(options);
  engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(width, height));
  // Another test in the same process may have left dialogs or contexts behind, so both are cleared
  // before the templates are registered.
  Dialog::ResetForTests();
  InputContextManager::ResetForTests();
  DialogTemplates::Register();
  EditingTemplates::Register();
  engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();

  // The font component is added first and given its fontConfigs afterwards, so both happen within
  // one construction bracket, together with the scene.
  engine::Engine::Instance().BeginConstruction();
  auto* fonts = engine::GameObject::Create("Fonts")->AddComponent<FontFallbackMaster>();
  FontFallbackMaster::LanguageFontReplacement zh;
  // For Chinese text the default font gets WenQuanYi Micro Hei as its first fallback.
  zh.LanguageZone = LanguageZone::zh_cn;
  zh.FontAsset = FontAsset::ForFamily("WenQuanYi Micro Hei");
  zh.IsFirstFallback = true;
  fonts->fontConfigs = {{FontAsset::Default(), {zh}, {}}};
  auto* scene = engine::GameObject::CreateWith<engine::RectTransform>("Editor");
  scene->AddComponent<engine::Canvas>();
  auto& back = DialogLook::Stretch(DialogLook::NewRect("Background", scene->transform()));
  back.gameObject().AddComponent<engine::Image>()->set_color(engine::Color::FromBytes(0xF4, 0xF5, 0xF8));
  engine::Engine::Instance().EndConstruction();
  // The language has to be loaded before the calls to Language::Get below, which supply the texts
  // of the toasts and the dialog.
  Language::Load(zone, true);
  EditingTemplates::CreateNotificationSystem();

  // Size and language go into the name, as in -1280x800- followed by the zone, so cases that share
  // a directory do not overwrite each other's pictures.
  const std::string suffix =
      "-" + std::to_string(width) + "x" + std::to_string(height) + "-" + LanguageTypeExtensions::ToZoneName(zone) + ".png";
  NotificationSystem::NotifyPersistently(Language::Get("title-internal-error"), 1);
  NotificationSystem::Notify(Language::Get("msg-internal-error-report-not-saved"), NotificationType::Error, 5, -1);
  NotificationSystem::Notify(Language::Get("internal-error-exit-and-reenter-score"), NotificationType::Warning, 5, -1);
  NotificationSystem::Notify(Language::Get("email-what-happened"), NotificationType::Info, 5, -1);
  // Frames have to pass before the pixels are read, as new objects are drawn only when the engine
  // steps.
  fx.Step(8);
  const auto toasts = PictureDir(fx) / ("toasts" + suffix);
  ASSERT_TRUE(engine::Screenshot::SavePng(toasts, engine::RenderSystem::Get().ReadPixels(nullptr)));
  // A screen of one flat colour packs into very few bytes as PNG, so this floor tells drawn
  // content from a blank picture.
  EXPECT_GT(std::filesystem::file_size(toasts), 5000u);

  // The sample log has a long line, blank lines and several state lines, so the picture shows how
  // the dialog lays out such a text.
  InternalErrorDialog::Create(Language::Get("title-internal-error"),
                              Language::Get("question-internal-error-send-email"),
                              "[Exception] vector::_M_range_check: __n (which is 7) >= this->size() (which is 7)\n\n"
                              "\n\nState: DraggingMenuNote\nBase state: Selection\nLast hit: MeasureObject (1, 3)",
                              {}, {});
  fx.Step(40);
  const auto report = PictureDir(fx) / ("internal-error" + suffix);
  ASSERT_TRUE(engine::Screenshot::SavePng(report, engine::RenderSystem::Get().ReadPixels(nullptr)));
  EXPECT_GT(std::filesystem::file_size(report), 5000u);
}

// Four languages, each in a landscape and a portrait size, make eight cases.
std::vector<std::tuple<int, int, LanguageZone>> Cases() {
  std::vector<std::tuple<int, int, LanguageZone>> cases;
  for (LanguageZone zone : {LanguageZone::en_gb, LanguageZone::zh_cn, LanguageZone::de_de, LanguageZone::pt_pt}) {
    cases.emplace_back(1280, 800, zone);
    cases.emplace_back(720, 1280, zone);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, EditingPicturesTest, ::testing::ValuesIn(Cases()));

}  // namespace
