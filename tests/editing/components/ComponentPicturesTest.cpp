/*
 * Draws the donation dialog in a software-rendered window, once per size and language, and saves
 * each picture as a PNG.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "editing/components/DonateDialog.h"
#include "editing/components/UiPictureScene.h"

using namespace melodeck;

namespace {

class ComponentPicturesTest : public ::testing::TestWithParam<std::tuple<int, int, LanguageZone>> {};

// For looking at: the checks only make sure something was drawn.
TEST_P(ComponentPicturesTest, DonateDialog) {
  auto [width, height, zone] = GetParam();
  component_test::UiPictureScene scene(width, height, zone);
  DonateDialog* dialog = DonateDialog::Create({}, {}, {});
  scene.fx.Step(40);
  // Save returns the path after writing, so the size read is that of the new file; 5000 bytes or
  // fewer fail.
  EXPECT_GT(std::filesystem::file_size(scene.Save("donate")), 5000u);
  dialog->Destroy();
}

std::vector<std::tuple<int, int, LanguageZone>> Cases() {
  std::vector<std::tuple<int, int, LanguageZone>> cases;
  // Two languages times a wide and a tall window give four pictures.
  for (LanguageZone zone : {LanguageZone::en_gb, LanguageZone::zh_cn}) {
    cases.emplace_back(1280, 800, zone);
    cases.emplace_back(720, 1280, zone);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ComponentPicturesTest, ::testing::ValuesIn(Cases()));

}  // namespace
