/*
 * Opens the export file browser over a temporary folder of sample files and saves two pictures:
 * the sorted listing, and the question shown when the typed name already exists. The test drives
 * the dialog through its own methods and steps the scene between actions, so each picture shows
 * the state after the last step. The checks are loose: the dialogs must exist and each saved
 * picture must exceed 5000 bytes, so what the pictures look like is not compared. The default
 * button labels are static hooks shared with other tests in the same process, which the fixture
 * clears again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "editing/components/UiPictureScene.h"
#include "editing/dialogs/EditingDialogTemplates.h"
#include "engine/io/FileSystem.h"
#include "framework/Language.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/Dialog.h"
#include "io/filebrowser/FileBrowserDialog.h"
#include "io/filebrowser/FileBrowserTemplate.h"
#include "support/TempDir.h"

using namespace melodeck;
namespace fs = std::filesystem;

namespace {

class FileBrowserPicturesTest : public ::testing::TestWithParam<std::tuple<int, int, LanguageZone>> {
 protected:
  // Clearing the hooks here rather than at the end of the test body covers the early return of a
  // failed ASSERT too.
  ~FileBrowserPicturesTest() override {
    ConfirmationDialog::GetDefaultConfirmText = nullptr;
    ConfirmationDialog::GetDefaultCancelText = nullptr;
  }
};

// A folder of test files sorted by size, a widened name column, and the overwrite question.
TEST_P(FileBrowserPicturesTest, TheBrowserIsPictured) {
  auto [width, height, zone] = GetParam();
  component_test::UiPictureScene scene(width, height, zone);
  testing_support::EngineFixture& fx = scene.fx;
  EditingDialogTemplates::Register();
  FileBrowserTemplate::Register();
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
  // Only the length of the contents matters, since the listing is sorted by size; the bytes are
  // filler and not valid music files.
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

  EXPECT_GT(fs::file_size(scene.Save("file-browser")), 5000u);

  // This name was written to the folder above, so confirming it must bring up the question instead
  // of finishing the export.
  browser->fileNameInputField->set_text("Minuet in G.xml");
  browser->OnConfirmButtonClick();
  fx.Step(40);
  ASSERT_NE(engine::GameObject::FindObjectOfType<ConfirmationDialog>(), nullptr);
  EXPECT_GT(fs::file_size(scene.Save("file-browser-overwrite")), 5000u);
  for (auto* dialog : engine::GameObject::FindObjectsOfType<Dialog>()) dialog->Destroy();
  fx.Step(2);
}

// Two languages times two sizes, one landscape and one portrait, give four cases.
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
