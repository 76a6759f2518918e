/*
 * Draws a confirmation dialog over a simple scene with the software SDL backend, once in English
 * and once in Chinese, and checks which font family drew the visible characters of its message. A
 * FontFallbackMaster holds the per-language fonts, and FontFallbackWorker components bring the
 * resulting font chain into the settings of their texts. Both react to language loads, so the
 * scene is built under English, the language is switched, workers are added to the finished dialog
 * and the language is loaded again. The frame is then saved as a PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/input/InputContextManager.h"
#include "framework/text/FontFallbackMaster.h"
#include "framework/text/FontFallbackWorker.h"
#include "framework/text/LocalizedText.h"
#include "support/TestEnvironment.h"

using namespace melodeck;

namespace {

// Only an unset variable falls through to the fixture's cache folder. create_directories also
// makes missing parents and accepts a folder that is already there, so both language runs can
// share one.
std::filesystem::path PictureDir(const testing_support::EngineFixture& fx) {
  if (const char* dir = std::getenv("MELODECK_GALLERY_DIR")) {
    std::filesystem::create_directories(dir);
    return dir;
  }
  return fx.cache().path();
}

class LocalizedDialogPictureTest : public ::testing::TestWithParam<LanguageZone> {
 protected:
  // Dialogs, input contexts, tweens, the default button texts and the language are process-wide.
  // They are cleared here and not at the end of the test body, because a failed ASSERT leaves the
  // body early and the next run would inherit them. The engine fixture, a local of the body, is
  // already gone by then.
  ~LocalizedDialogPictureTest() override {
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    engine::Tweens::Reset();
    ConfirmationDialog::GetDefaultConfirmText = nullptr;
    ConfirmationDialog::GetDefaultCancelText = nullptr;
    Language::Unload();
  }
};

// Families that draw the visible characters of a text, in order of first use.
std::vector<std::string> Families(const engine::Text& text) {
  std::vector<std::string> families;
  for (const auto& c : text.textInfo().characters) {
    // Invisible characters such as spaces, and characters without a face, say nothing about which
    // font drew the text, so they must not add a family.
    if (!c.isVisible || !c.face) continue;
    if (std::find(families.begin(), families.end(), c.face->family) == families.end()) families.push_back(c.face->family);
  }
  return families;
}

TEST_P(LocalizedDialogPictureTest, AConfirmationOverAPlaceholderSceneFollowsTheLanguageWithRealGlyphs) {
  const LanguageZone zone = GetParam();
  const bool chinese = zone == LanguageZone::zh_cn;
  engine::EngineOptions options;
  options.width = 1280;
  options.height = 800;
  testing_support::EngineFixture fx(options);
  engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(1280, 800));
  Dialog::ResetForTests();
  InputContextManager::ResetForTests();
  DialogTemplates::Register();
  engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();
  ConfirmationDialog::GetDefaultConfirmText = [] { return Language::Get("yes"); };
  ConfirmationDialog::GetDefaultCancelText = [] { return Language::Get("no"); };
  Language::Load(LanguageZone::en_gb);

  // The scene's fonts: Chinese brings its own font first among the UI font's fallbacks.
  engine::Engine::Instance().BeginConstruction();
  auto* fonts = engine::GameObject::Create("Fonts")->AddComponent<FontFallbackMaster>();
  FontFallbackMaster::LanguageFontReplacement zh;
  zh.LanguageZone = LanguageZone::zh_cn;
  zh.FontAsset = FontAsset::ForFamily("WenQuanYi Micro Hei");
  zh.IsFirstFallback = true;
  // With IsFirstFallback the Chinese font goes ahead of the base font's other fallbacks, so it
  // stands at index 1 of the chain, right after the base.
  fonts->fontConfigs = {{FontAsset::Default(), {zh}, {}}};

  // The placeholder scene: the app background and a localised heading.
  auto* scene = engine::GameObject::CreateWith<engine::RectTransform>("Placeholder Scene");
  scene->AddComponent<engine::Canvas>();
  auto& back = DialogLook::Stretch(DialogLook::NewRect("Background", scene->transform()));
  back.gameObject().AddComponent<engine::Image>()->set_color(engine::Color::FromBytes(0xF4, 0xF5, 0xF8));
  engine::Text* heading = DialogLook::AddText("Heading", scene->transform(), 28, DialogLook::SecondaryText, engine::FontStyle::Bold,
                                              engine::HorizontalAlignment::Center);
  auto& headingRect = heading->rectTransform();
  headingRect.set_anchorMin({0, 1});
  headingRect.set_anchorMax({1, 1});
  headingRect.set_pivot({0.5f, 1});
  headingRect.set_sizeDelta({0, 80});
  heading->gameObject().AddComponent<LocalizedText>()->ID = "loading";
  heading->gameObject().AddComponent<FontFallbackWorker>();
  // Creation hooks run from here on, with the font configs and the heading's ID already in place.
  engine::Engine::Instance().EndConstruction();

  Language::Load(zone);
  auto* dialog = ConfirmationDialog::Create(chinese ? "即将离开编辑器，返回项目列表。离开前要保存对这份乐谱的修改吗？"
                                                    : "You are leaving the editor for the projects screen. Save the changes to this score first?");
  // These workers arrive after the language load above and have missed it, which is why the same
  // zone is loaded a second time below.
  for (auto* text : dialog->gameObject().GetComponentsInChildren<engine::Text>(true)) text->gameObject().AddComponent<FontFallbackWorker>();
  Language::Load(zone, true);  // the workers redraw the dialog's texts with the language's fonts
  fx.Step(40);

  EXPECT_EQ(heading->text(), chinese ? "正在加载…" : "Loading…");
  engine::Text* message = nullptr;
  for (auto* text : dialog->gameObject().GetComponentsInChildren<engine::Text>()) {
    // The message is recognised by its length. size() counts bytes, and the 31 Chinese characters
    // take three each in UTF-8, so that version has 93.
    if (text->text().size() > 40) message = text;
  }
  ASSERT_NE(message, nullptr);
  ASSERT_FALSE(message->textInfo().characters.empty());
  const std::vector<std::string> families = Families(*message);
  if (chinese) {
    EXPECT_EQ(families, (std::vector<std::string>{"WenQuanYi Micro Hei"}));
    EXPECT_EQ(message->settings().fonts.at(1), "WenQuanYi Micro Hei");
  } else {
    EXPECT_EQ(families, (std::vector<std::string>{"Inter"}));
  }

  // The language is part of the name, so the two runs do not overwrite each other in a shared
  // folder.
  const auto file = PictureDir(fx) / (std::string("localized-confirmation-") + (chinese ? "zh" : "en") + ".png");
  ASSERT_TRUE(engine::Screenshot::SavePng(file, engine::RenderSystem::Get().ReadPixels(nullptr)));
  EXPECT_GT(std::filesystem::file_size(file), 5000u);
  (void)fonts;
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalizedDialogPictureTest, ::testing::Values(LanguageZone::en_gb, LanguageZone::zh_cn));

}  // namespace
