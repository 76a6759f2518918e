/*
 * Drives the app through its first start and its projects screen and saves pictures at chosen
 * moments, once for each combination of screen size and language. The pictures are for people to
 * look at: the tests check that the screens are reached and that each file has a plausible size,
 * but do not compare image contents. The case parameter feeds the window size, the language and
 * the file name, so the cases do not overwrite each other's pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/projects/ScoreProjectSceneController.h"
#include "editing/dialogs/ChinesePrivacyPolicyDialog.h"
#include "editing/dialogs/ScoreInfoDialog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/Language.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/ui/AwesomeToggle.h"
#include "app/support/ProjectsScreenFixture.h"

using namespace melodeck;

namespace {

using PictureCase = std::tuple<int, int, LanguageZone>;

// Builds the ending that keeps the cases apart, such as -1280x800- followed by the zone name.
std::string Suffix(const PictureCase& c) {
  return "-" + std::to_string(std::get<0>(c)) + "x" + std::to_string(std::get<1>(c)) + "-" +
         LanguageTypeExtensions::ToZoneName(std::get<2>(c));
}

class AppPicturesTest : public ::testing::TestWithParam<PictureCase> {
 protected:
  static app_test::AppFixture::Options Options() {
    app_test::AppFixture::Options options;
    options.width = std::get<0>(GetParam());
    options.height = std::get<1>(GetParam());
    options.pictures = true;
    return options;
  }
  void Picture(app_test::AppFixture& app, const std::string& name) {
    const auto file = app.Save(name + Suffix(GetParam()));
    // The limit of 5000 bytes catches a picture that is missing its content. It is an EXPECT, so
    // the remaining pictures are still taken when one fails.
    EXPECT_GT(std::filesystem::file_size(file), 5000u) << name;
  }
};

// The first start as a learner sees it: the consent, then the intro.
TEST_P(AppPicturesTest, TheFirstStartIsPictured) {
  app_test::AppFixture app(Options());
  app.Start();
  app.Step(45);
  Picture(app, "startup-consent");
  auto* consent = engine::GameObject::FindObjectOfType<ChinesePrivacyPolicyDialog>();
  ASSERT_NE(consent, nullptr);
  // The same button is clicked once per page, with 40 steps before each click to let the dialog
  // settle.
  for (int page = 0; page < 3; ++page) {
    app.Step(40);
    app.Click(*consent->AgreeButton);
  }
  ASSERT_TRUE(app.WaitForScene("Intro"));
  // Loaded only after the start-up has finished, so the consent picture above does not depend on
  // the language of the case.
  Language::Load(std::get<2>(GetParam()), true);
  app.StepFor(1.5f);
  Picture(app, "intro");
  // Together with the 1.5 seconds before the first picture, this one is taken 5.9 seconds after
  // the language was loaded.
  app.StepFor(4.4f);
  Picture(app, "intro-end");
}

// The projects screen with tiles in both modes, the rename of several and the credits.
TEST_P(AppPicturesTest, TheProjectsScreenIsPictured) {
  app_test::ProjectsScreenFixture app(Options());
  Language::Load(std::get<2>(GetParam()), true);
  UserSettings::Active->SetLanguage(std::get<2>(GetParam()));
  // The entries vary on purpose: a long title, an empty text, missing colours and Chinese
  // characters show how the tiles cope with each.
  app.AddProject("Ode to Joy", "Brevanta", "#52b747", 50);
  app.AddProject("Larkspin Main Theme", "Brevanta", "#52b747", 49);
  app.AddProject("Minuet in G, for the spring concert of the third grade", "Anna Example", "#3A6FF7", 30);
  app.AddProject("Scales", "", std::nullopt, 20);
  app.AddProject("Twinkle, Twinkle", "Class 2b", "#E8A33D", 10);
  app.AddProject("小星星", "王老师", "#D64545", 5);
  app.AddProject("Canon", "Anna Example", std::nullopt, 1);
  auto& c = app.Open();
  app.Step(5);
  Picture(app, "projects");
  // Selection mode has to be on before the clicks, since the rename that follows works on the two
  // selected tiles.
  c.selectionModeToggle->set_isOn(true);
  app.Click(app.Tile(1));
  app.Click(app.Tile(2));
  app.Step(5);
  Picture(app, "projects-selection");
  c.OnRenameButtonClick();
  ASSERT_NE(app.OpenDialog<ScoreInfoDialog>(), nullptr);
  Picture(app, "projects-rename-several");
  app.Click(*engine::GameObject::FindObjectOfType<ScoreInfoDialog>()->CancelButton);
  app.Step(40);
  c.selectionModeToggle->set_isOn(false);
  c.ToggleSettings();
  app.StepFor(1);
  Picture(app, "projects-settings");
  // The second toggle closes the settings again before the credits are opened.
  c.ToggleSettings();
  app.StepFor(1);
  c.Credits();
  app.StepFor(3);
  Picture(app, "credits");
}

// Two languages times a landscape and a portrait size give four cases, so each test above runs
// four times.
std::vector<PictureCase> Cases() {
  std::vector<PictureCase> cases;
  for (LanguageZone zone : {LanguageZone::en_gb, LanguageZone::zh_cn}) {
    cases.emplace_back(1280, 800, zone);
    cases.emplace_back(720, 1280, zone);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, AppPicturesTest, ::testing::ValuesIn(Cases()));

}  // namespace
