/*
 * Drives ButtonAddons and TooltipsManager with a fake mouse, touches and keys, while time passes
 * only in stepped frames. Pointer events scale a button, play its sounds through callbacks that
 * the fixture records, and start the wait for a tooltip, which the current TooltipsManager then
 * shows. Mapped keys take another path: the button registers with an InputContext, whose Process
 * call turns keys into a submit or into a down, up and click gesture. Positions are screen pixels,
 * and the stepped times are chosen to fall just short of or beyond the delay under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/ui/RectTransform.h"
#include "framework/Language.h"
#include "framework/audio/ButtonSounds.h"
#include "framework/audio/SoundsPlayer.h"
#include "framework/input/InputContext.h"
#include "framework/ui/ButtonAddonsConfiguration.h"
#include "framework/ui/WidgetTestSupport.h"
#include "support/TestEnvironment.h"

using melodeck::ButtonAddons;
using melodeck::TooltipsManager;

namespace {

// The z value tells whether the scale was ever touched: it is 1 on a button that has not reacted
// yet, and 0 once a hover, a press or the snap back has set the scale.
engine::Vector3 Scale(const ButtonAddons& b) { return b.transform().localScale(); }

class ButtonAddonsTest : public ::testing::Test {
 protected:
  ButtonAddonsTest() {
    melodeck::Language::Load(melodeck::LanguageZone::en_gb, true);
    button = w.Button("button", 100, 100);
    // With callbacks in place the order of the sounds can be checked without a SoundsPlayer or a
    // running mixer.
    button->PlayDownSound = [this] { sounds.push_back("down"); };
    button->PlayUpSound = [this] { sounds.push_back("up"); };
    button->PlayClickSound = [this] { sounds.push_back("click"); };
    w.ui.Step();
  }

  widget_test::WidgetFixture w;
  ButtonAddons* button = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(ButtonAddonsTest, HoverAndPressScaleTheButtonAndPlayItsSoundsInOrder) {
  w.ui.MoveMouse(150, 120);
  w.StepFor(0.2f);
  EXPECT_TRUE(button->isHovering());
  EXPECT_EQ(Scale(*button), (engine::Vector3{1.1f, 1.1f, 0}));
  w.ui.Press();
  w.StepFor(0.2f);
  // The pressed scale lies between rest at 1 and hover at 1.1. After the release the pointer is
  // still over the button, so it grows back to 1.1 and returns to 1 only when the pointer leaves.
  EXPECT_EQ(Scale(*button), (engine::Vector3{1.05f, 1.05f, 0}));
  w.ui.Release();
  w.StepFor(0.2f);
  EXPECT_EQ(Scale(*button), (engine::Vector3{1.1f, 1.1f, 0}));
  w.ui.MoveMouse(600, 600);
  w.StepFor(0.2f);
  EXPECT_EQ(Scale(*button), (engine::Vector3{1, 1, 0}));
  EXPECT_EQ(sounds, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(ButtonAddonsTest, ARightButtonPressNeitherScalesNorSounds) {
  w.ui.MoveMouse(150, 120);
  w.StepFor(0.2f);
  w.ui.Press(1);
  w.StepFor(0.2f);
  w.ui.Release(1);
  w.StepFor(0.2f);
  EXPECT_EQ(Scale(*button), (engine::Vector3{1.1f, 1.1f, 0}));
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ButtonAddonsTest, DisablingSnapsBackToTheBaseScale) {
  w.ui.MoveMouse(150, 120);
  w.ui.Step();
  // After a single hover frame the scaling is still under way. Disabling has to stop it as well as
  // reset the scale, or the 0.2 s that follow would carry the button on towards 1.1.
  button->set_enabled(false);
  EXPECT_EQ(Scale(*button), (engine::Vector3{1, 1, 0}));
  w.StepFor(0.2f);
  EXPECT_EQ(Scale(*button), (engine::Vector3{1, 1, 0}));
}

TEST_F(ButtonAddonsTest, ANonInteractableButtonIgnoresThePointer) {
  button->selectable()->set_interactable(false);
  w.ui.Click(150, 120);
  w.StepFor(0.2f);
  EXPECT_EQ(Scale(*button), (engine::Vector3{1, 1, 1}));
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ButtonAddonsTest, SoundsComeFromTheCallbackThenTheClipThenTheHook) {
  engine::AudioMixer::Instance().Start(engine::AudioOutput::Manual, {48000, 512, 4});
  auto* player = engine::GameObject::Create("sounds")->AddComponent<melodeck::SoundsPlayer>();
  auto* withClip = w.Button("clip", 300, 100);
  withClip->clickSound = melodeck::ButtonSounds::Click();
  w.Button("bare", 500, 100);
  std::vector<std::string> hooked;
  // The hook is static, so it serves all buttons, and it captures a local vector by reference. It
  // is therefore cleared straight after the clicks, before that vector goes out of scope.
  melodeck::ButtonAddonsConfiguration::PlayClickSound = [&](ButtonAddons& b) { hooked.push_back(b.gameObject().name()); };
  button->clickSound = melodeck::ButtonSounds::Click();  // its callback wins over the clip
  w.ui.Click(150, 120);
  w.ui.Click(350, 120);
  w.ui.Click(550, 120);
  melodeck::ButtonAddonsConfiguration::PlayClickSound = nullptr;
  EXPECT_EQ(sounds, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(hooked, (std::vector<std::string>{"bare"}));
  int playing = 0;
  for (const auto& s : player->audioSources()) {
    if (s->AudioSource->isPlaying()) {
      ++playing;
      EXPECT_EQ(s->AudioSource->clip(), melodeck::ButtonSounds::Click());
      EXPECT_FLOAT_EQ(s->AudioSource->volume(), 0.5f);
    }
  }
  // The one playing source belongs to "clip". The first button has a clip as well, but its
  // callback took the sound, and "bare" has neither and went to the hook.
  EXPECT_EQ(playing, 1);
  engine::AudioMixer::Instance().Shutdown();
}

TEST_F(ButtonAddonsTest, MappedKeysPressTheButtonOrSubmitIt) {
  int clicks = 0;
  dynamic_cast<engine::Button*>(button->selectable())->onClick.AddListener([&] { ++clicks; });
  button->enableKeyMapping = true;
  button->keys = {engine::KeyCode::Return};
  melodeck::InputContext context;
  button->Register(context);
  melodeck::UsedKeys keys;
  melodeck::UsedInputs inputs;
  melodeck::UsedAxis axis;
  // One frame of the key path, without an engine step: set the key state, let the context handle
  // it, then clear the edges. The key stays held between a down frame and an up frame, and keys is
  // emptied first so that it shows only what this Process call used.
  auto frame = [&](bool down) {
    if (down) {
      w.ui.input->held.insert(engine::KeyCode::Return);
      w.ui.input->down.insert(engine::KeyCode::Return);
    } else {
      w.ui.input->held.erase(engine::KeyCode::Return);
      w.ui.input->up.insert(engine::KeyCode::Return);
    }
    keys.clear();
    context.Process(keys, inputs, axis);
    w.ui.input->down.clear();
    w.ui.input->up.clear();
  };

  // Acting on key down: a submit, which the button answers with its click and sound.
  frame(true);
  // The release must add nothing, as the submit on key down has already clicked.
  frame(false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sounds, (std::vector<std::string>{"click"}));

  // The full gesture: down on key down, up and click on key up.
  button->actOnUpAndDown = true;
  sounds.clear();
  frame(true);
  EXPECT_TRUE(keys.contains(engine::KeyCode::Return));
  frame(false);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(sounds, (std::vector<std::string>{"down", "up", "click"}));

  // Not interactable: nothing happens and the key is left to others.
  button->actOnUpAndDown = false;
  button->selectable()->set_interactable(false);
  frame(true);
  EXPECT_FALSE(keys.contains(engine::KeyCode::Return));
  frame(false);
  EXPECT_EQ(clicks, 2);
  engine::Object::DestroyImmediate(&button->gameObject());
  frame(true);  // the listeners went with the button
}

class TooltipTest : public ButtonAddonsTest {
 protected:
  TooltipTest() {
    button->enableTooltip = true;
    button->translationID = "ok";
  }
  // The panel's rectangle in screen pixels (the overlay canvas is the screen).
  static std::pair<float, float> PanelX(const TooltipsManager& m) {
    // Corner 0 is the lower left and corner 2 the upper right, so their x values are the left and
    // right edges.
    const auto corners = m.tooltipRectTransform->GetWorldCorners();
    return {corners[0].x, corners[2].x};
  }
};

TEST_F(TooltipTest, AppearsAfterHalfASecondOfHoverWithTheTranslatedText) {
  auto* tips = w.Tooltips({200, 40});
  w.ui.Step();
  EXPECT_FALSE(tips->canvas->enabled());
  w.ui.MoveMouse(150, 120);
  // The wait is checked on both sides of the half second: 0.4 s is too short, 0.6 s in total is
  // enough. Another 0.3 s lets the panel become fully opaque.
  w.StepFor(0.4f);
  EXPECT_FALSE(tips->isShowingTooltip());
  w.StepFor(0.2f);
  EXPECT_TRUE(tips->isShowingTooltip());
  w.StepFor(0.3f);
  EXPECT_TRUE(tips->canvas->enabled());
  EXPECT_FLOAT_EQ(tips->tooltipGraphics->alpha, 1.0f);
  EXPECT_EQ(tips->tooltipText->text(), melodeck::Language::Get("ok"));
  const auto [left, right] = PanelX(*tips);
  EXPECT_NEAR(left, 150, 0.5f);  // lower-left corner at the pointer
  EXPECT_NEAR(right, 350, 0.5f);

  w.ui.MoveMouse(600, 600);
  EXPECT_FALSE(tips->isShowingTooltip());
  // The showing state ends as soon as the pointer leaves, but the canvas is switched off only once
  // the panel has faded out.
  w.StepFor(0.2f);
  EXPECT_FALSE(tips->canvas->enabled());
  EXPECT_FLOAT_EQ(tips->tooltipGraphics->alpha, 0.0f);
}

TEST_F(TooltipTest, LeavingOrPressingBeforeTheDelayShowsNone) {
  auto* tips = w.Tooltips({200, 40});
  w.ui.MoveMouse(150, 120);
  w.StepFor(0.3f);
  w.ui.MoveMouse(600, 600);
  // Together with the 0.3 s before, this passes the half second, so a wait that was not cancelled
  // would show up here. The same holds for the press below.
  w.StepFor(0.5f);
  EXPECT_FALSE(tips->isShowingTooltip());
  w.ui.MoveMouse(150, 120);
  w.StepFor(0.3f);
  w.ui.Press();
  w.StepFor(0.5f);
  EXPECT_FALSE(tips->isShowingTooltip());
}

TEST_F(TooltipTest, ThePanelStaysInsideTheCanvasAndAWiderOneSitsOnItsRightEdge) {
  struct Case {
    float width;
    float expectedLeft, expectedRight;
  } cases[] = {{200, 1080, 1280}, {1500, -220, 1280}};
  // The screen is 1280 wide and the pointer is at 1250. A 200 wide panel would end at 1450, so it
  // is pushed left to 1080. One of 1500 cannot fit: its right edge stays at 1280 and its left edge
  // lands at 1280 - 1500 = -220.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    auto* edge = w.Button("edge", 1170, 100);
    edge->enableTooltip = true;
    edge->translationID = "ok";
    auto* tips = w.Tooltips({c.width, 40});
    w.ui.MoveMouse(1250, 120);
    w.StepFor(0.7f);
    ASSERT_TRUE(tips->isShowingTooltip());
    const auto [left, right] = PanelX(*tips);
    EXPECT_NEAR(left, c.expectedLeft, 0.5f);
    EXPECT_NEAR(right, c.expectedRight, 0.5f);
    w.ui.MoveMouse(600, 600);
    // The manager must go before the next pass, because a second one beside it would log an error
    // and not become the current instance.
    engine::Object::DestroyImmediate(&tips->gameObject());
    engine::Object::DestroyImmediate(&edge->gameObject());
  }
}

TEST_F(TooltipTest, ALongTouchShowsItAtOnceAboveTheFinger) {
  auto* tips = w.Tooltips({200, 40});
  engine::Touch t;
  t.position = {150, 120};
  t.phase = engine::TouchPhase::Began;
  w.ui.input->touches = {t};
  w.ui.Step();
  w.ui.input->touches[0].phase = engine::TouchPhase::Stationary;
  w.StepFor(0.45f);
  EXPECT_FALSE(tips->isShowingTooltip());
  w.StepFor(0.15f);
  // The tooltip is there right after the long press, with no further half second of hover delay.
  ASSERT_TRUE(tips->isShowingTooltip());
  w.StepFor(0.3f);
  const auto corners = tips->tooltipRectTransform->GetWorldCorners();
  // The finger is at x 150 and the panel is 200 wide, hence 50 to 250; the bottom edge is at 120 +
  // 70 = 190.
  EXPECT_NEAR(corners[0].x, 50, 0.5f);   // centred on the finger
  EXPECT_NEAR(corners[2].x, 250, 0.5f);
  EXPECT_NEAR(corners[0].y, 190, 0.5f);  // its bottom 70 above it
  w.ui.input->touches[0].phase = engine::TouchPhase::Ended;
  w.ui.Step();
  w.ui.input->touches.clear();
  w.ui.Step();
  EXPECT_EQ(sounds, (std::vector<std::string>{"down"}));  // the long press took the release and the click
}

TEST_F(TooltipTest, SwitchingToTouchDuringTheWaitShowsNone) {
  auto* tips = w.Tooltips({200, 40});
  w.ui.MoveMouse(150, 120);
  w.StepFor(0.2f);
  engine::Touch t;
  // The mouse is not moved off the button, and the touch lands far away from it. The touch alone
  // has to end the wait, since 0.2 s and the 0.6 s below add up to more than half a second.
  t.position = {900, 600};
  t.phase = engine::TouchPhase::Began;
  w.ui.input->touches = {t};
  w.ui.Step();
  w.ui.input->touches[0].phase = engine::TouchPhase::Ended;
  w.ui.Step();
  w.ui.input->touches.clear();
  w.StepFor(0.6f);
  EXPECT_FALSE(tips->isShowingTooltip());
}

TEST(TooltipsManagerTest, ASecondManagerLogsAndTheFirstStays) {
  widget_test::WidgetFixture w;
  testing_support::LogCapture log;
  auto* first = w.Tooltips({100, 40});
  auto* second = w.Tooltips({100, 40});
  EXPECT_TRUE(log.Contains("ERROR: Multiple instances of TooltipsManager!"));
  EXPECT_EQ(TooltipsManager::instance(), first);
  EXPECT_NE(second, first);
  // The second manager does not step in when the first one is destroyed, so Show finds none and
  // logs an error.
  engine::Object::DestroyImmediate(&first->gameObject());
  engine::PointerEventData e(engine::EventSystem::current());
  TooltipsManager::Show(e, "text");
  EXPECT_TRUE(log.Contains("ERROR: TooltipsManager is not initialized!"));
  TooltipsManager::Hide();  // silent
}

}  // namespace
