#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "editing/dialogs/EditingDialogTemplates.h"
#include "engine/core/Engine.h"
#include "engine/io/FileSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Language.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/input/InputContextManager.h"
#include "framework/text/FontFallbackMaster.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/FileBrowserTemplate.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
namespace fs = std::filesystem;

namespace {

fs::path PictureDir(const testing_support::EngineFixture& fx) {
  if (const char* dir = std::getenv("MELODECK_GALLERY_DIR")) {
    fs::create_directories(dir);
    return dir;
  }
  return fx.cache().path();
}

class FileBrowserPicturesTest : public ::testing::TestWithParam<std::tuple<int, int, LanguageZone>> {
 protected:
  ~FileBrowserPicturesTest() override {
    Dialog::ResetForTests();
    InputContextManager::ResetForTests();
    engine::Tweens::Reset();
    Language::Unload();
    ConfirmationDialog::GetDefaultConfirmText = nullptr;
    ConfirmationDialog::GetDefaultCancelText = nullptr;
  }
};

// A folder of test files sorted by size, a widened name column, and the overwrite question.
TEST_P(FileBrowserPicturesTest, TheBrowserIsPictured) {
  auto [width, height, zone] = GetParam();
  engine::EngineOptions options;
  options.width = width;
  options.height = height;
  testing_support::EngineFixture fx(options);
  engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(width, height));
  Dialog::ResetForTests();
  InputContextManager::ResetForTests();
  DialogTemplates::Register();
  EditingDialogTemplates::Register();
  FileBrowserTemplate::Register();
  engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();
  engine::Engine::Instance().BeginConstruction();
  auto* fonts = engine::GameObject::Create("Fonts")->AddComponent<FontFallbackMaster>();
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
  Language::Load(zone, true);
  // The app's default labels.
  ConfirmationDialog::GetDefaultConfirmText = [] { return Language::Get("yes"); };
  ConfirmationDialog::GetDefaultCancelText = [] { return Language::Get("no"); };

  testing_support::TempDir folder;
  fs::create_directory(folder.path() / "Choir");
  fs::create_directory(folder.path() / "Lessons 2024");
  const std::pair<const char*, size_t> files[] = {
      {"Ode to Joy.musicxml", 48213},  {"Ode to Joy.mxl", 6120},         {"Minuet in G.xml", 35120},
      {"Minuet in G.mid", 2150},       {"Canon for three voices.mid", 910}, {"Handout week 3.pdf", 1254712},
      {"欢乐颂.musicxml", 40111},       {"Scales and arpeggios for beginners, book one.xml", 120331},
  };
  for (const auto& [name, size] : files) engine::FileSystem::WriteAllTextAtomic(folder.path() / name, std::string(size, 'x'));

  FileBrowserDialog::Options browse;
  browse.isExport = true;
  browse.startingPath = folder.path().string();
  browse.defaultFileName = "Ode to Joy";
  browse.extensionFilters = {{Language::Get("all-files"), {}}, {Language::Get("xml-files") + " (.xml, .musicxml, .mxl)", {"xml", "musicxml", "mxl"}}};
  browse.onConfirm = [](const std::string&, const FileBrowserDialog::Done&) {};
  FileBrowserDialog::Create(browse);
  fx.Step(40);
  auto* browser = engine::GameObject::FindObjectOfType<FileBrowserDialog>();
  ASSERT_NE(browser, nullptr);
  browser->SetSortType(FileBrowserColumnType::Size, SortType::Descending);
  browser->header->SetWidth(FileBrowserColumnType::Name, 380);
  browser->SelectNextLine(true);
  browser->SelectNextLine(true);
  browser->SelectNextLine(true);
  fx.Step(3);

  const std::string suffix = "-" + std::to_string(width) + "x" + std::to_string(height) + "-" + LanguageTypeExtensions::ToZoneName(zone);
  const auto list = PictureDir(fx) / ("file-browser" + suffix + ".png");
  ASSERT_TRUE(engine::Screenshot::SavePng(list, engine::RenderSystem::Get().ReadPixels(nullptr)));
  EXPECT_GT(fs::file_size(list), 5000u);

  browser->fileNameInputField->set_text("Minuet in G.xml");
  browser->OnConfirmButtonClick();
  fx.Step(40);
  ASSERT_NE(engine::GameObject::FindObjectOfType<ConfirmationDialog>(), nullptr);
  const auto question = PictureDir(fx) / ("file-browser-overwrite" + suffix + ".png");
  ASSERT_TRUE(engine::Screenshot::SavePng(question, engine::RenderSystem::Get().ReadPixels(nullptr)));
  for (auto* dialog : engine::GameObject::FindObjectsOfType<Dialog>()) dialog->Destroy();
  fx.Step(2);
}

std::vector<std::tuple<int, int, LanguageZone>> Cases() {
  std::vector<std::tuple<int, int, LanguageZone>> cases;
  for (LanguageZone zone : {LanguageZone::en_gb, LanguageZone::zh_cn}) {
    cases.emplace_back(1280, 800, zone);
    cases.emplace_back(720, 1280, zone);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, FileBrowserPicturesTest, ::testing::ValuesIn(Cases()));

}  // namespace
