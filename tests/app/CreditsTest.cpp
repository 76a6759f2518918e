/*
 * Checks the credits from their markup to the overlay that shows them. The text tests pass item
 * lists to the static builder and need no scene. The fixture tests open the projects screen, let
 * its controller put up the overlay, and then step frames or feed mouse input while watching the
 * scroll position. Open() has to run first in those tests, because it fills the pointers the other
 * helpers use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/credits/CreditsController.h"
#include "app/credits/CreditsScroller.h"
#include "app/projects/ScoreProjectSceneController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "app/support/ProjectsScreenFixture.h"

using namespace melodeck;

namespace {

TEST(CreditsTextTest, ItemsBecomeSizedColouredLinesAndSpacesAddNoBreakOfTheirOwn) {
  // An item closes with a line break, but a space of 30 becomes one break wrapped in a size=30
  // tag, so it adds height and no second break. The colour tag appears when a colour is given, and
  // sizes print without trailing zeros: 40 stays 40 and 12.5 stays 12.5.
  const CreditsItems items = {std::make_shared<CreditsText>("Melodeck", 40, "#1E1E1E"), std::make_shared<CreditsSpace>(30),
                              std::make_shared<CreditsText>("Plain", 15), std::make_shared<CreditsImage>("Icons", "star", 12.5f)};
  EXPECT_EQ(CreditsController::buildCreditsText(items),
            "<color=#1E1E1E><size=40>Melodeck</size></color>\n<size=30>\n</size><size=15>Plain</size>\n"
            "<size=12.5><sprite=\"Icons\" name=star></size>\n");
}

class CreditsTest : public ::testing::Test {
 protected:
  // The overlay is looked up one frame after Credits() has been called, and its controller is kept
  // for the scroll checks. Both pointers are null until this has run.
  CreditsController& Open() {
    c = &app.Open();
    c->Credits();
    app.Step();
    credits = engine::GameObject::FindObjectOfType<CreditsController>();
    return *credits;
  }
  // Asks the screen's controller and not the credits pointer, since the overlay behind that
  // pointer is gone once it has closed.
  bool Closed() const { return !c->creditsObject; }
  // Runs downwards: the automatic scroll lowers the value, and 0 is the bottom.
  float Position() const { return credits->creditsScroller->verticalNormalizedPosition(); }

  app_test::ProjectsScreenFixture app;
  ScoreProjectSceneController* c = nullptr;
  CreditsController* credits = nullptr;
};

TEST_F(CreditsTest, TheOverlayCoversTheScreenAndItsBackButtonRestoresIt) {
  Open();
  EXPECT_FALSE(c->workingArea->gameObject().activeSelf());
  EXPECT_FALSE(c->versionLabel->gameObject().activeSelf());
  EXPECT_TRUE(c->backButton->gameObject().activeSelf());
  EXPECT_EQ(c->sceneCamera->backgroundColor(), engine::Color::white());
  c->Credits();
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<CreditsController>().size(), 1u) << "a second open does nothing";
  app.Step(3);
  app.Click(*c->backButton);
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(c->workingArea->gameObject().activeSelf());
  EXPECT_TRUE(c->versionLabel->gameObject().activeSelf());
  EXPECT_FALSE(c->backButton->gameObject().activeSelf());
  EXPECT_EQ(c->sceneCamera->backgroundColor(), engine::Color::FromBytes(0xF4, 0xF5, 0xF8));
}

TEST_F(CreditsTest, ItScrollsByItselfAndClosesOneFrameAfterReachingTheBottom) {
  Open();
  app.Step(2);
  // A delta of 0 would mean the content height had not been measured, and the comparisons that
  // follow would say nothing.
  ASSERT_GT(credits->scrollDelta, 0);
  // The speed is a distance per second while the position is a fraction, hence the division by the
  // content height. With a speed of 50 and a height of 1000, for instance, the position would fall
  // by 0.05 a second.
  EXPECT_FLOAT_EQ(credits->scrollDelta, CreditsController::ScrollSpeed / credits->scrollContent->rectTransform().rectSize().y)
      << "measured once the text was laid out";
  const float before = Position();
  app.StepFor(1);
  EXPECT_NEAR(before - Position(), credits->scrollDelta, credits->scrollDelta * 0.1f) << "falls by scrollDelta a second";
  // The limit of 7200 frames ends the loop if the position does not get to 0; the check for
  // closing then fails instead of the test hanging.
  int frames = 0;
  while (Position() > 0 && frames++ < 60 * 120) app.Step();
  ASSERT_FALSE(Closed()) << "still open in the frame it reached the bottom";
  app.Step();
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(c->workingArea->gameObject().activeSelf());
}

TEST_F(CreditsTest, ADragPausesTheScrollAndOneEndingAtTheBottomClosesNextFrame) {
  Open();
  app.Step(5);
  const engine::Vector2 centre = app.Centre(credits->gameObject());
  app.MoveMouse(centre.x, centre.y);
  app.input->Press(app.MouseKey(0));
  app.Step();
  // Four moves of 10 add up to 40, enough to turn the press into a drag, which the next assertion
  // confirms before the position is compared.
  for (int i = 1; i <= 4; ++i) app.MoveMouse(centre.x, centre.y + 10.0f * i);
  ASSERT_TRUE(credits->creditsScroller->dragging());
  const float held = Position();
  app.Step(30);
  EXPECT_FLOAT_EQ(Position(), held) << "no scrolling while dragged";
  // The position is set to 0 while the button is still down, so the drag ends at the bottom. The
  // frame that handles the release must leave the overlay open, and the one after it closes it.
  credits->creditsScroller->set_verticalNormalizedPosition(0);
  app.input->Release(app.MouseKey(0));
  app.Step();
  EXPECT_FALSE(Closed());
  app.Step();
  EXPECT_TRUE(Closed());
}

TEST_F(CreditsTest, HeadingsFollowTheLanguageWhileNameLinesStay) {
  // German is loaded again at the end because Language::Get below has to return the German heading
  // that is searched for in the German text.
  Language::Load(LanguageZone::de_de, true);
  const std::string german = CreditsController::buildCreditsText(CreditsController::getCreditsStructure());
  Language::Load(LanguageZone::en_gb, true);
  const std::string english = CreditsController::buildCreditsText(CreditsController::getCreditsStructure());
  Language::Load(LanguageZone::de_de, true);
  EXPECT_NE(german.find(Language::Get("credits-programming")), std::string::npos);
  EXPECT_EQ(german.find("Programming"), std::string::npos);
  for (const char* line : {"The Melodeck team", "FluidSynth", "https://www.libsdl.org/license.php"}) {
    EXPECT_NE(german.find(line), std::string::npos) << line;
    EXPECT_NE(english.find(line), std::string::npos) << line;
  }
}

}  // namespace
