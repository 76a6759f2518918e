/*
 * Checks the logo sequence at two levels. The skip rule is tested as pure arithmetic on times, and
 * the controller is then driven frame by frame with real input, colours and a video clip. Plain
 * image logos are enough for skipping and for the empty list, while IntroScene::Build supplies the
 * full scene for the tagline and camera tests. Most waits are measured on the sequence's own
 * clock, which starts after a delay.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/intro/IntroController.h"
#include "app/intro/IntroScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "framework/Language.h"
#include "framework/scenes/SceneLoader.h"
#include "app/support/AppFixture.h"

using namespace melodeck;

namespace {

// The target is the mark before SkipLead is taken off; nullopt means that the skip ends the intro.
struct SkipCase {
  float tap;
  std::optional<float> target;
};

// Two logos, each faded in and out in 0.5 s and shown for 2 s: six seconds of sequence.
TEST(IntroSkipTest, ASkipFinishesTheFadeInOrGoesToTheNextLogoOrEnds) {
  // The first logo is fully shown from 0.5 to 2.5 and gone at 3.0; the second is fully shown from
  // 3.5 to 5.5. A tap at 0.2 goes to 0.5, and one at 1.0 goes to 3.5. At 4.0 no later mark is
  // left, so there is no target. A tap exactly on a mark keeps that mark.
  const std::vector<float> durations = {2, 2};
  for (const SkipCase& c : std::vector<SkipCase>{{0.2f, 0.5f}, {0.5f, 0.5f}, {1.0f, 3.5f}, {3.0f, 3.5f}, {3.5f, 3.5f}, {4.0f, std::nullopt},
                                                 {5.9f, std::nullopt}}) {
    const std::optional<float> target = IntroController::SkipTarget(c.tap, 0.5f, 0.5f, durations, 6.0f);
    ASSERT_EQ(target.has_value(), c.target.has_value()) << c.tap;
    if (target) {
      // The returned time lies SkipLead before the mark, so the end of the fade-in is still ahead
      // after the jump.
      EXPECT_NEAR(*target, *c.target - IntroController::SkipLead, 1e-6f) << c.tap;
    }
  }
}

TEST(IntroSkipTest, ALogoWithNothingToShowStillCounts) {
  // The middle logo adds nothing to the sequence, but its time is counted all the same.
  EXPECT_NEAR(*IntroController::SkipTarget(1.0f, 0.5f, 0.5f, {2, 2, 2}, 9.0f), 3.5f - IntroController::SkipLead, 1e-6f);
  // The next mark would again be 3.5, but the sequence is just 3.0 long, so the skip ends it.
  EXPECT_FALSE(IntroController::SkipTarget(1.0f, 0.5f, 0.5f, {2, 2, 2}, 3.0f).has_value());
}

class IntroControllerTest : public ::testing::Test {
 protected:
  // The image starts transparent and inactive, so whatever a test later sees of it was brought
  // about by the intro.
  engine::Image* AddImage(const std::string& name) {
    auto* object = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* image = object->AddComponent<engine::Image>();
    image->set_color({1, 1, 1, 0});
    object->SetActive(false);
    return image;
  }
  // The logos are assigned before the next frame is stepped, so they are in place when the intro
  // begins to run.
  IntroController* AddIntro(std::vector<IntroController::Logo> logos) {
    auto* intro = engine::GameObject::Create("Intro")->AddComponent<IntroController>();
    intro->logos = std::move(logos);
    return intro;
  }
  IntroController::Logo ImageLogo(engine::Image* image) {
    IntroController::Logo logo;
    logo.Graphic = image;
    return logo;
  }
  // The scene's first frame, then the time of the sequence counted from its start.
  void RunToSequenceTime(IntroController& intro, float seconds) {
    // The sequence does not exist until the start delay has passed. The loop then stops within
    // 1/120 s of the wanted time, half a frame at 60 frames a second. A later call steps through
    // the delay again and cannot go back, so it must ask for a time well beyond the current one.
    app.Step();
    app.StepFor(IntroController::StartDelay);
    while (!intro.logosSequence || intro.logosSequence->Elapsed() + 1.0f / 120 < seconds) app.Step();
  }

  app_test::AppFixture app;
};

TEST_F(IntroControllerTest, ATapOnTheFirstLogoShowsTheSecondFullyAndOneOnTheLastLoadsTheProjects) {
  engine::Image* first = AddImage("First");
  engine::Image* second = AddImage("Second");
  IntroController* intro = AddIntro({ImageLogo(first), ImageLogo(second)});
  RunToSequenceTime(*intro, 1.0f);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(first->color().a, 1);
  // By the skip rule a press at 1.0 s goes to 3.5 s, less the lead. That leaves out the first
  // logo's fade-out, yet the logo has to end up transparent.
  app.input->Press(engine::KeyCode::Space);
  app.Step(2);
  EXPECT_NEAR(intro->logosSequence->Elapsed(), 3.5f, 0.05f);
  EXPECT_FLOAT_EQ(first->color().a, 0);
  EXPECT_TRUE(second->gameObject().activeSelf()) << "the callback after the fade-in shows it";
  EXPECT_NEAR(second->color().a, 1, 1e-3f);
  EXPECT_NE(app.SceneName(), "Project Manager");

  app.input->Release(engine::KeyCode::Space);
  // This brings the sequence to about 3.8 s, past the last logo's mark, so the next press has no
  // target and the projects load.
  app.StepFor(0.3f);
  app.input->Press(app_test::AppFixture::MouseKey(0));
  app.Step();
  EXPECT_TRUE(app.WaitForScene("Project Manager"));
}

TEST_F(IntroControllerTest, WithoutLogosTheProjectsLoadRightAfterTheFirstWait) {
  (void)AddIntro({});
  app.Step();
  // Stops 0.05 s short of the delay to show that nothing loads early; the six frames that follow
  // carry it over the end.
  app.StepFor(IntroController::StartDelay - 0.05f);
  EXPECT_FALSE(SceneLoader::IsChanging());
  app.Step(6);
  EXPECT_TRUE(SceneLoader::IsChanging());
  EXPECT_TRUE(app.WaitForScene("Project Manager", 2));
}

TEST_F(IntroControllerTest, UnderChineseTheTaglineFadesInAtTheClipsMarkAndTheFadeOutTakesIt) {
  Language::Load(LanguageZone::zh_cn, true);
  IntroController* intro = IntroScene::Build();
  engine::VideoPlayer* video = engine::GameObject::FindObjectOfType<engine::VideoPlayer>(true);
  ASSERT_NE(video, nullptr);
  auto* frame = video->gameObject().GetComponent<engine::Text>();
  auto* chinese = video->gameObject().transform().Find("Chinese Image")->gameObject().GetComponent<engine::Text>();
  RunToSequenceTime(*intro, 0.6f);
  EXPECT_TRUE(video->isPlaying());
  EXPECT_NEAR(frame->color().a, 1, 1e-3f);
  while (video->time() + 1.0 / 60 < IntroController::ChineseImageVideoTime) app.Step();
  EXPECT_FLOAT_EQ(chinese->color().a, 0);
  // Halfway through a fade of about one second, a quadratic ease-in gives 0.5 x 0.5 = 0.25, inside
  // the bounds; a linear fade would be near 0.5.
  app.StepFor(0.5f);
  EXPECT_GT(chinese->color().a, 0.1f);
  EXPECT_LT(chinese->color().a, 0.5f) << "a quadratic ease-in";
  // About 0.95 s into the fade the clip must still be opaque, or the background would show through
  // the unfinished image. By 1.05 s the image has taken over and the clip is transparent.
  app.StepFor(0.45f);
  EXPECT_NEAR(frame->color().a, 1, 1e-3f) << "the clip stays until the image covers it";
  app.StepFor(0.1f);
  EXPECT_NEAR(chinese->color().a, 1, 1e-3f);
  EXPECT_FLOAT_EQ(frame->color().a, 0);
  // Fade-out: the image, not the clip.
  RunToSequenceTime(*intro, IntroScene::LogoFadeDuration + IntroScene::LogoDuration + 0.25f);
  // The time is 0.25 s into the fade-out, and the open bounds show a fade under way instead of one
  // not begun or already done.
  EXPECT_GT(chinese->color().a, 0.05f);
  EXPECT_LT(chinese->color().a, 0.95f);
  EXPECT_TRUE(app.WaitForScene("Project Manager"));
}

TEST_F(IntroControllerTest, InOtherLanguagesTheClipItselfFadesOutAndTheCameraEndsAtItsColour) {
  Language::Load(LanguageZone::en_gb, true);
  IntroController* intro = IntroScene::Build();
  engine::VideoPlayer* video = engine::GameObject::FindObjectOfType<engine::VideoPlayer>(true);
  auto* frame = video->gameObject().GetComponent<engine::Text>();
  auto* chinese = video->gameObject().transform().Find("Chinese Image")->gameObject().GetComponent<engine::Text>();
  EXPECT_EQ(intro->camera->backgroundColor(), engine::Color::FromBytes(0xF4, 0xF5, 0xF8));
  // The first frame turns the camera white; the built colour comes back towards the end of the
  // sequence.
  app.Step();
  EXPECT_EQ(intro->camera->backgroundColor(), engine::Color::white());
  RunToSequenceTime(*intro, IntroScene::LogoFadeDuration + IntroScene::LogoDuration + 0.25f);
  EXPECT_FLOAT_EQ(chinese->color().a, 0);
  EXPECT_GT(frame->color().a, 0.05f);
  EXPECT_LT(frame->color().a, 0.95f);
  // The camera already has its end colour while the clip is still partly visible.
  EXPECT_EQ(intro->camera->backgroundColor(), engine::Color::FromBytes(0xF4, 0xF5, 0xF8));
}

}  // namespace
