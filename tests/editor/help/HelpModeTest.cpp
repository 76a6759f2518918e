/*
 * Plays through help mode with simulated clicks and keys: while it is on, a blocker takes the taps
 * meant for the controls, and a hit handler turns each tapped control's topic into a search in the
 * help browser. The fixture's tests switch the mode on by clicking its toggle, act on the toolbar,
 * and then read the blocker, the handler and its dialog. The blocker and toggle can be checked
 * straight after a click, but the browser takes frames to open and search, so checks on what it
 * shows come after a longer wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/components/MouseCursorTexturizer.h"
#include "editor/help/HelpController.h"
#include "editor/help/HelpDialog.h"
#include "editor/help/HelpTestSupport.h"
#include "editor/helpmode/HelpModeBlocker.h"
#include "editor/helpmode/HelpModeHitHandler_HelpDialog.h"
#include "editor/helpmode/HelpModeLayer.h"
#include "editor/helpmode/HelpModeOnOffTranslationPath.h"
#include "editor/helpmode/HelpModeTranslationPath.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITestSupport.h"
#include "framework/Language.h"
#include "framework/ui/AwesomeToggle.h"
#include "functional/CustomGraphicRaycaster.h"
#include "support/LogCapture.h"

using namespace melodeck;

namespace {

// A small toolbar under the canvas, switched to a camera for the top-most-graphic raycaster,
// and help mode over it. The controls' topics are ids the help sheet links: "save" for Play,
// the help toggle's two topics for Loop.
class HelpModeFixture : public help_test::HelpFixture {
 public:
  // Build comes after the raycaster and the Toggle Parent rect because it is handed both. The two
  // steps and the canvas update after it let the new objects start and take their places before a
  // test aims at a control's centre.
  HelpModeFixture() {
    camera = engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
    // Ten units off the plane z = 0, which is the plane ScreenCentre projects from.
    camera->transform().set_position({0, 0, -10});
    auto& ui = w.ui;
    ui.canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    ui.canvas->worldCamera = camera;
    raycaster = ui.canvas->gameObject().AddComponent<CustomGraphicRaycaster>();
    engine::GameObject::Create("Cursors")->AddComponent<MouseCursorTexturizer>();

    auto& toolbar = ui.Rect("Toolbar", 0, 700, 1280, 100);
    play = Control("Play", 20, toolbar);
    play->gameObject().AddComponent<HelpModeTranslationPath>()->TranslationPath = "save";
    play->onClick.AddListener([this] { ++playClicks; });
    auto& loopRect = ui.Rect("Loop", 140, 20, 100, 60, &toolbar);
    // The image gives the toggle a graphic for the raycaster to hit; Control does the same for the
    // buttons.
    loopRect.gameObject().AddComponent<engine::Image>();
    loop = loopRect.gameObject().AddComponent<AwesomeToggle>();
    auto* loopTopic = loopRect.gameObject().AddComponent<HelpModeOnOffTranslationPath>();
    loopTopic->OnTranslationPath = "help-mode-exit";
    loopTopic->OffTranslationPath = "help-mode";
    // Right of the help browser, which lies over the middle of the screen once open.
    plain = Control("Plain", 1060, toolbar);
    plain->onClick.AddListener([this] { ++plainClicks; });
    allowed = Control("Allowed", 380, toolbar);
    allowed->onClick.AddListener([this] { ++allowedClicks; });
    // Allowed carries a topic too, so whether a tap on it opens help depends on its entry in
    // allowThroughBlocker and not on a missing topic.
    allowed->gameObject().AddComponent<HelpModeTranslationPath>()->TranslationPath = "save";
    auto& other = ui.Rect("Toggle Parent", 1180, 20, 60, 60, &toolbar);

    parts = HelpModeLayer::Build(dynamic_cast<engine::RectTransform&>(ui.canvas->transform()), raycaster, other);
    Step(2);
    engine::Canvas::ForceUpdateCanvases();
  }

  engine::Button* Control(const std::string& name, float x, engine::RectTransform& parent) {
    auto& rect = w.ui.Rect(name, x, 20, 100, 60, &parent);
    rect.gameObject().AddComponent<engine::Image>();
    return rect.gameObject().AddComponent<engine::Button>();
  }

  // The canvas draws through a camera: controls are clicked at their centres on screen.
  engine::Vector2 ScreenCentre(const engine::Component& control) const {
    // Centre gives a position in the world, while the mouse helpers take a position on screen, so
    // the point has to pass through the camera first.
    const auto world = dialog_test::DialogFixture::Centre(control.gameObject());
    const engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {screen.x, screen.y};
  }
  void ClickOn(const engine::Component& control) {
    const auto p = ScreenCentre(control);
    w.ui.Click(p.x, p.y);
  }
  // This clicks the toggle rather than setting a state, so a second call would switch help mode
  // off again.
  void HelpModeOn() {
    ClickOn(*parts.toggle);
    Step(2);
  }
  // A tap and the frames the help browser needs to open and search.
  void Tap(const engine::Component& control) {
    // Right after the click the help routine is still running. Tests that need it in that state
    // call ClickOn themselves instead of Tap.
    ClickOn(control);
    Step(60);
  }
  // Null until a topic has opened the dialog, and null again once help mode is left. A browser
  // that was merely closed is still returned.
  HelpController* Browser() {
    HelpDialog* dialog = parts.handler->Dialog();
    return dialog != nullptr ? dialog->Controller() : nullptr;
  }
  std::optional<std::string> FocusedLink() {
    HelpController* c = Browser();
    // A negative index means that no occurrence is current. It has to be caught here, since the
    // cast to size_t below would turn -1 into a huge index.
    if (c == nullptr || c->CurrentOccurrence() < 0) return std::nullopt;
    return c->OccurrencesList()[static_cast<size_t>(c->CurrentOccurrence())].LinkID;
  }

  engine::Camera* camera = nullptr;
  CustomGraphicRaycaster* raycaster = nullptr;
  HelpModeLayer::Parts parts;
  engine::Button* play = nullptr;
  AwesomeToggle* loop = nullptr;
  engine::Button* plain = nullptr;
  engine::Button* allowed = nullptr;
  // Clicks that reached the buttons' own listeners; a count that stays the same after a tap means
  // help mode kept the tap from the control.
  int playClicks = 0, plainClicks = 0, allowedClicks = 0;
};

// A null id leaves the occurrence without a link, so a case can mix linked and unlinked hits.
HelpOccurrence Linked(const char* id) {
  HelpOccurrence o;
  if (id != nullptr) o.LinkID = id;
  return o;
}

}  // namespace

TEST(HelpModeTest, TheOccurrenceShownIsTheOneLinkedToTheTopic) {
  struct Case {
    std::vector<const char*> links;
    int expected;
  };
  // The first exact match wins, with case respected. Without a match the last linked occurrence is
  // taken: in {none, a, b, none} that is b at index 2. With no links at all the result is 0.
  const std::vector<Case> cases = {
      {{"other"}, 0},
      {{nullptr, "play", "play"}, 1},
      {{nullptr, "a", "b", nullptr}, 2},
      {{nullptr, nullptr}, 0},
      {{"Play", "play"}, 1},
  };
  for (const auto& c : cases) {
    std::vector<HelpOccurrence> list;
    for (const char* id : c.links) list.push_back(Linked(id));
    EXPECT_EQ(HelpModeHitHandler_HelpDialog::FindOccurrenceWithLinkID(list, "play"), c.expected);
  }
}

TEST(HelpModeTest, SwitchingOnShowsTheBlockerCursorAndNotice) {
  HelpModeFixture f;
  // Build leaves the mode off, so the checks after HelpModeOn show changes that the toggle made.
  EXPECT_FALSE(f.parts.blocker->IsActive());
  EXPECT_FALSE(f.parts.blocker->mainBlocker->gameObject().activeSelf());
  f.HelpModeOn();
  EXPECT_TRUE(f.parts.blocker->IsActive());
  // activeInHierarchy also needs the parents to be active, so it asks for more than activeSelf
  // above.
  EXPECT_TRUE(f.parts.blocker->mainBlocker->gameObject().activeInHierarchy());
  EXPECT_EQ(MouseCursorTexturizer::GetCursorType(), PointerCursorType::Help);
  // While on, a cursor change of the sheet's states is ignored.
  MouseCursorTexturizer::SetCursorType(PointerCursorType::Delete, false, false);
  EXPECT_EQ(MouseCursorTexturizer::GetCursorType(), PointerCursorType::Help);
}

TEST(HelpModeTest, ATapOnAControlOpensTheBrowserAtItsLinkWithoutOperatingIt) {
  HelpModeFixture f;
  f.HelpModeOn();
  f.Tap(*f.play);
  EXPECT_EQ(f.playClicks, 0);
  ASSERT_NE(f.Browser(), nullptr);
  EXPECT_TRUE(f.parts.handler->Dialog()->isShowing());
  // The search field gets the translated text of the topic, not its id; the id serves to choose
  // among the hits.
  EXPECT_EQ(f.Browser()->searchInputField->text(), Language::Get("save"));
  // With more than two hits, the focused link below shows that the right one was chosen and was
  // not simply the sole result.
  EXPECT_GT(f.Browser()->OccurrencesList().size(), 2u);
  EXPECT_EQ(f.FocusedLink(), "save");

  // A toggle's topic follows its state at the moment of the tap.
  f.Tap(*f.loop);
  // The tap did not flip the toggle, so it is still off and the off topic is shown. It is then
  // switched on directly, because a click cannot do that while the mode is on.
  EXPECT_FALSE(f.loop->isOn());
  EXPECT_EQ(f.FocusedLink(), "help-mode");
  f.loop->SetIsOnWithoutCallback(true);
  f.Tap(*f.loop);
  EXPECT_EQ(f.FocusedLink(), "help-mode-exit");
}

TEST(HelpModeTest, AControlWithoutATopicClosesTheBrowserWhichTheNextTopicReopens) {
  HelpModeFixture f;
  f.HelpModeOn();
  f.Tap(*f.play);
  HelpDialog* dialog = f.parts.handler->Dialog();
  ASSERT_NE(dialog, nullptr);
  f.Tap(*f.plain);
  EXPECT_EQ(f.plainClicks, 0);
  EXPECT_FALSE(dialog->isShowing());
  // Closing hides the browser without giving it up: the handler keeps the same dialog, and the
  // next topic shows that instance again.
  EXPECT_EQ(f.parts.handler->Dialog(), dialog);
  f.Tap(*f.play);
  EXPECT_TRUE(dialog->isShowing());
  EXPECT_EQ(f.parts.handler->Dialog(), dialog);
}

TEST(HelpModeTest, AnAllowedClickPassesAndOpensHelpOnlyWhenItsEntrySaysSo) {
  HelpModeFixture f;
  // The false is TriggerHelpModeEvent: the click goes through to the button but raises no help, so
  // the handler does not even have a dialog afterwards.
  f.parts.blocker->allowThroughBlocker.push_back({engine::Ref<engine::GameObject>(&f.allowed->gameObject()),
                                                  HelpModeEventType::PointerClick, false});
  f.HelpModeOn();
  f.Tap(*f.allowed);
  EXPECT_EQ(f.allowedClicks, 1);
  EXPECT_EQ(f.parts.handler->Dialog(), nullptr);
  // The entry is changed in place while the mode is on, so the blocker has to consult the list at
  // each tap and not just when it is switched on.
  f.parts.blocker->allowThroughBlocker.back().TriggerHelpModeEvent = true;
  f.Tap(*f.allowed);
  EXPECT_EQ(f.allowedClicks, 2);
  EXPECT_NE(f.parts.handler->Dialog(), nullptr);
  // An entry without PointerClick keeps the control from acting.
  f.parts.blocker->allowThroughBlocker.back().AllowedEventTypes = HelpModeEventType::Drag;
  f.Tap(*f.allowed);
  EXPECT_EQ(f.allowedClicks, 2);
}

TEST(HelpModeTest, APressOnOneControlAndAReleaseOnAnotherRaiseNoHit) {
  HelpModeFixture f;
  f.HelpModeOn();
  int hits = 0;
  f.parts.blocker->HitObjectEvent.Add([&hits](engine::GameObject*, engine::PointerEventData&) { ++hits; });
  const auto from = f.ScreenCentre(*f.play);
  const auto to = f.ScreenCentre(*f.plain);
  // Press and release are sent one by one, because Click would do both on the same control.
  f.w.ui.MoveMouse(from.x, from.y);
  f.w.ui.Press();
  f.w.ui.MoveMouse(to.x, to.y);
  f.w.ui.Release();
  // Thirty frames give a wrongly raised hit time to open the browser before the checks.
  f.Step(30);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(f.parts.handler->Dialog(), nullptr);
  // The pressed control went back to its normal look: it got its up and exit events.
  EXPECT_NE(f.play->currentSelectionState(), engine::Selectable::SelectionState::Pressed);
  // A tap on a spot with nothing under the blocker is a hit without an object.
  engine::GameObject* hitObject = &f.play->gameObject();
  f.parts.blocker->HitObjectEvent.Add([&hitObject](engine::GameObject* o, engine::PointerEventData&) { hitObject = o; });
  // This point lies outside the toolbar's band at y 700 to 800, and no browser is open over the
  // middle of the screen.
  f.w.ui.Click(640, 300);
  f.Step();
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(hitObject, nullptr);
}

TEST(HelpModeTest, LeavingDestroysTheBrowserAndResetsTheCursor) {
  HelpModeFixture f;
  f.HelpModeOn();
  f.Tap(*f.play);
  // A Ref tests false once its object is destroyed, which a plain pointer could not tell.
  engine::Ref<HelpDialog> dialog(f.parts.handler->Dialog());
  ASSERT_TRUE(dialog);
  // The help toggle still works in help mode; its tap opens no help.
  f.ClickOn(*f.parts.toggle);
  EXPECT_FALSE(f.parts.toggle->isOn());
  EXPECT_FALSE(f.parts.blocker->IsActive());
  EXPECT_EQ(MouseCursorTexturizer::GetCursorType(), PointerCursorType::Normal);
  // The handler lets go of the dialog at once, whereas the object's own destruction is checked
  // after Close.
  EXPECT_EQ(f.parts.handler->Dialog(), nullptr);
  f.Close();
  EXPECT_FALSE(dialog);
  // Off, the controls work again.
  f.ClickOn(*f.play);
  EXPECT_EQ(f.playClicks, 1);
}

TEST(HelpModeTest, EscapeLeavesHelpMode) {
  HelpModeFixture f;
  f.HelpModeOn();
  f.Key(engine::KeyCode::Escape);
  f.Step();
  EXPECT_FALSE(f.parts.toggle->isOn());
  EXPECT_FALSE(f.parts.blocker->IsActive());
}

TEST(HelpModeTest, LeavingWhileTheHelpRoutineRunsStopsIt) {
  HelpModeFixture f;
  f.HelpModeOn();
  // ClickOn and not Tap, whose sixty frames would let the routine finish before it can be
  // interrupted.
  f.ClickOn(*f.play);
  EXPECT_TRUE(f.parts.handler->IsHelpRoutineRunning());
  // A hit while the routine runs is ignored.
  f.ClickOn(*f.plain);
  EXPECT_TRUE(f.parts.handler->IsHelpRoutineRunning());
  f.ClickOn(*f.parts.toggle);
  EXPECT_FALSE(f.parts.blocker->IsActive());
  EXPECT_FALSE(f.parts.handler->IsHelpRoutineRunning());
  EXPECT_EQ(f.parts.handler->Dialog(), nullptr);
}

TEST(HelpModeTest, AToggleTopicWithoutAToggleIsLogged) {
  help_test::HelpFixture f;
  // The capture has to exist before the component is added and stepped, or the message could be
  // logged before anything listens.
  testing_support::LogCapture log;
  engine::GameObject::Create("Bare")->AddComponent<HelpModeOnOffTranslationPath>();
  f.Step();
  EXPECT_TRUE(log.Contains("Found no toggle components in object Bare"));
}
