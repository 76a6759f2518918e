/*
 * Renders the help browser with a software backend in several sizes and languages and saves two
 * pictures of each run, one as opened and one after a search. The test builds by hand what the
 * dialog relies on: cleared shared state, registered templates, fonts with a Chinese fallback, an
 * editor canvas and a loaded language. It checks little beyond the files being written and the
 * search finding something, so the look itself is left to whoever opens the pictures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "editing/dialogs/EditingDialogTemplates.h"
#include "editor/help/HelpController.h"
#include "editor/help/HelpDialog.h"
#include "editor/help/HelpPools.h"
#include "editor/support/EditorPictures.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "framework/Language.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/input/InputContextManager.h"
#include "framework/screen/ScreenManager.h"
#include "framework/text/FontAsset.h"
#include "framework/text/FontFallbackMaster.h"
#include "support/TestEnvironment.h"

using namespace melodeck;

namespace {

std::filesystem::path PictureDir(const testing_support::EngineFixture& fx) {
  if (const char* dir = std::getenv("MELODECK_GALLERY_DIR")) {
    // This does nothing when the directory already exists, so each picture of a run can ask for
    // the path again.
    std::filesystem::create_directories(dir);
    return dir;
  }
  return fx.cache().path();
}

class HelpPicturesTest : public ::testing::TestWithParam<std::tuple<int, int, LanguageZone>> {
 protected:
  // Clears state shared by the whole process so that the next size and language starts afresh. The
  // engine fixture is local to the test body and is already gone when this runs.
  ~HelpPicturesTest() override {
    HelpPools::Reset();
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    engine::Tweens::Reset();
    Language::Unload();
  }
};

// The help browser of the real help sheet, searched, over a placeholder editor.
TEST_P(HelpPicturesTest, TheBrowserWithHighlights) {
  auto [width, height, zone] = GetParam();
  engine::EngineOptions options;
  options.width = width;
  options.height = height;
  testing_support::EngineFixture fx(options);
  // The backend has the same size as the engine's options, so the pixels read back cover the whole
  // picture.
  engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(width, height));
  // The same resets as in the destructor, needed here for state left by other tests in the
  // process.
  Dialog::ResetForTests();
  InputContextManager::ResetForTests();
  HelpPools::Reset();
  DialogTemplates::Register();
  EditingDialogTemplates::Register();
  HelpDialog::RegisterTemplates();
  engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();

  engine::Engine::Instance().BeginConstruction();
  engine::GameObject::Create("Screen Manager")->AddComponent<ScreenManager>();
  auto* fonts = engine::GameObject::Create("Fonts")->AddComponent<FontFallbackMaster>();
  // In the zh_cn zone this family is the first fallback of the default font, which gives Chinese
  // characters a font that has them.
  FontFallbackMaster::LanguageFontReplacement zh;
  zh.LanguageZone = LanguageZone::zh_cn;
  zh.FontAsset = FontAsset::ForFamily("WenQuanYi Micro Hei");
  zh.IsFirstFallback = true;
  fonts->fontConfigs = {{FontAsset::Default(), {zh}, {}}};
  auto* scene = engine::GameObject::CreateWith<engine::RectTransform>("Editor");
  scene->AddComponent<engine::Canvas>();
  auto& back = DialogLook::Stretch(DialogLook::NewRect("Background", scene->transform()));
  back.gameObject().AddComponent<engine::Image>()->set_color(engine::Color::FromBytes(0xF4, 0xF5, 0xF8));
  engine::Engine::Instance().EndConstruction();
  // Loaded before the dialog is created, so the browser is built with the texts of the zone under
  // test.
  Language::Load(zone, true);

  // Keeps the runs apart in one directory: 1280 by 720 would give "-1280x720-" followed by the
  // zone's name.
  const std::string suffix = "-" + std::to_string(width) + "x" + std::to_string(height) + "-" + LanguageTypeExtensions::ToZoneName(zone);
  HelpDialog* dialog = HelpDialog::Create({}, {});
  fx.Step(40);
  const auto closed = PictureDir(fx) / ("help-browser" + suffix + ".png");
  ASSERT_TRUE(engine::Screenshot::SavePng(closed, engine::RenderSystem::Get().ReadPixels(nullptr)));

  // A word of the notes section, found in titles and bodies.
  HelpController& c = *dialog->Controller();
  // The word comes from the loaded language, so the search suits the Chinese run as well as the
  // English one.
  c.SearchFor(Language::Get("help-notes-select"), true);
  fx.Step(40);
  EXPECT_FALSE(c.OccurrencesList().empty());
  const auto searched = PictureDir(fx) / ("help-browser-search" + suffix + ".png");
  ASSERT_TRUE(engine::Screenshot::SavePng(searched, engine::RenderSystem::Get().ReadPixels(nullptr)));
  // A rough floor that catches a file with next to nothing in it.
  EXPECT_GT(std::filesystem::file_size(searched), 5000u);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, HelpPicturesTest,
                         ::testing::ValuesIn(editor_test::BothSizesIn({LanguageZone::en_gb, LanguageZone::zh_cn})));

}  // namespace
