/*
 * Runs one long scenario through the real scenes, from consent by way of the intro and the project
 * list to the editor. Each stage waits for its scene or steps enough frames for a dialog before
 * touching it, so the steps depend on one another and their order matters. Fatal assertions guard
 * the pointers, since a missing dialog would make the later clicks meaningless.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/projects/ProjectObject.h"
#include "app/projects/ScoreProjectSceneController.h"
#include "editing/dialogs/ChinesePrivacyPolicyDialog.h"
#include "editing/dialogs/TipsDialog.h"
#include "editor/MelodeckScene.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "sheet/ScoreObject.h"
#include "app/support/AppFixture.h"

using namespace melodeck;

namespace {

// The whole road of a first start, as a learner takes it: the terms agreed, the intro skipped,
// the two ready-made projects with the welcome tips, and a tile that opens its score.
TEST(FirstRunTest, FromTheTermsThroughTheIntroToATileThatOpensItsScore) {
  app_test::AppFixture app;
  // The editor scene is registered before the app starts, because the tile click near the end has
  // to load it; it runs without audio here.
  MelodeckScene::Options editor;
  editor.audio = false;
  MelodeckScene::Register(editor);

  app.Start();
  app.Step(45);
  auto* consent = engine::GameObject::FindObjectOfType<ChinesePrivacyPolicyDialog>();
  ASSERT_NE(consent, nullptr);
  // The same dialog and button serve three pages, so the pointer stays in use from one click to
  // the next. The 40 frames give a page time to change.
  for (int page = 0; page < 3; ++page) {
    app.Click(*consent->AgreeButton);
    app.Step(40);
  }
  ASSERT_TRUE(app.WaitForScene("Intro"));
  app.StepFor(1);
  app.Key(engine::KeyCode::Space);
  ASSERT_TRUE(app.WaitForScene("Project Manager", 2)) << "one Space ends the intro";

  app.Step(3);
  auto& screen = *ScoreProjectSceneController::instance();
  std::vector<std::string> titles;
  for (size_t i = 0; i < screen.TileCount(); ++i) {
    const ProjectObject& tile = *screen.TileAt(i);
    titles.push_back(tile.Title->text());
    EXPECT_EQ(tile.Author->text(), "Brevanta");
    EXPECT_EQ(tile.Tag->color(), *engine::Color::FromHex("#52b747"));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{Language::Get("default-score-name"), "Ode to Joy"}));
  // The expected list comes from the same language lookup, so a missing translation that came back
  // as its key would go unnoticed without this check.
  EXPECT_NE(titles.front(), "default-score-name") << "translated";

  app.Step(40);
  auto* tips = engine::GameObject::FindObjectOfType<TipsDialog>();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->Type(), TipsDialog::TipsType::WelcomeTips);
  app.Click(*tips->ConfirmButton);
  app.Step(40);

  // Tile 1 is Ode to Joy by the title list checked above, and the title read from the loaded sheet
  // shows that this tile's own score was opened.
  app.Click(*screen.TileAt(1));
  ASSERT_TRUE(app.WaitForScene("Melodeck"));
  app.Step(3);
  auto* sheet = engine::GameObject::FindObjectOfType<ScoreObject>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(sheet->Score);
  EXPECT_EQ(sheet->Score->Title.value_or(""), "Ode to Joy");
}

}  // namespace
