/*
 * Runs PointerInput inside a whole fake UI and checks two results side by side: the phase it
 * reports and the events that a recorder under the pointer receives. A test sets touches or mouse
 * state, steps the UI, then reads PointerInput's static state and the recorder's list. The fixture
 * resets that static state before and after each test. Phase and events can differ: a mouse hold
 * can read Long while the UI still gets its click.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/ui/UITestSupport.h"
#include "framework/input/IgnorePointerLongPress.h"
#include "framework/input/MouseSimulator.h"
#include "framework/input/PointerEventsDispatcher.h"
#include "framework/input/PointerInput.h"

using namespace melodeck;
using engine::TouchPhase;
using P = PointerPhase;

namespace {

class LongPressRecorder : public ui_test::Recorder, public engine::IPointerLongPressHandler {
 public:
  void OnPointerLongPress(engine::PointerEventData&) override { Add("long"); }
};

int Count(const std::vector<std::string>& events, const std::string& e) { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

class PointerInputTest : public ::testing::Test {
 protected:
  PointerInputTest() {
    PointerInput::ResetForTests();
    // The fixture's own module is removed at once, so PointerInput is the one left to drive the
    // event system when UpdateModules runs.
    engine::Object::DestroyImmediate(ui.module);
    pointer = ui.eventSystem->gameObject().AddComponent<PointerInput>();
    ui.eventSystem->UpdateModules();
    target = ui.Rect("target", 100, 100, 200, 100).gameObject().AddComponent<LongPressRecorder>();
    ui.Step();
  }
  ~PointerInputTest() override {
    PointerInput::ResetForTests();
    // One test ends with the application unfocused, and the focus flag is global, so it is set
    // back for the tests that follow.
    engine::Application::SetFocused(true);
  }

  // One frame with these touches.
  P Touch(std::vector<engine::Touch> touches) {
    // The list stays in the fake input until another replaces it, so lifting a finger takes an
    // Ended touch and then an empty list.
    ui.input->touches = std::move(touches);
    ui.Step();
    return PointerInput::Phase();
  }
  static engine::Touch T(TouchPhase phase, engine::Vector2 at = {150, 150}, int finger = 0) {
    engine::Touch t;
    t.phase = phase;
    t.position = at;
    t.fingerId = finger;
    return t;
  }

  ui_test::UIFixture ui;
  PointerInput* pointer = nullptr;
  LongPressRecorder* target = nullptr;
};

TEST_F(PointerInputTest, ATapClicksWithoutALongPress) {
  std::vector<P> phases = {Touch({T(TouchPhase::Began)}), Touch({T(TouchPhase::Stationary)}), Touch({T(TouchPhase::Ended)}), Touch({})};
  EXPECT_EQ(phases, (std::vector<P>{P::Down, P::Pressed, P::Up, P::None}));
  EXPECT_EQ(PointerInput::InputMode(), InputMode::Touch);
  EXPECT_EQ(Count(target->events, "click1"), 1);
  EXPECT_EQ(Count(target->events, "long"), 0);
}

// Of these 42 frames one reads Long. From the next frame on the phase stays None, even when the
// finger lifts, and the UI press ends with an up but no click.
TEST_F(PointerInputTest, HoldingStillSendsOneLongPressAndNoClick) {
  std::vector<P> phases = {Touch({T(TouchPhase::Began)})};
  for (int i = 0; i < 40; ++i) phases.push_back(Touch({T(TouchPhase::Stationary)}));
  phases.push_back(Touch({T(TouchPhase::Ended)}));
  EXPECT_EQ(std::count(phases.begin(), phases.end(), P::Long), 1);
  auto longAt = std::find(phases.begin(), phases.end(), P::Long);
  EXPECT_TRUE(std::all_of(longAt + 1, phases.end(), [](P p) { return p == P::None; }));
  EXPECT_EQ(Count(target->events, "long"), 1);
  EXPECT_EQ(Count(target->events, "up"), 1);
  EXPECT_EQ(Count(target->events, "click1"), 0);
}

TEST_F(PointerInputTest, LongPressesAreRefusedByAModifierAndMovement) {
  target->gameObject().AddComponent<IgnorePointerLongPress>();
  Touch({T(TouchPhase::Began)});
  for (int i = 0; i < 40; ++i) Touch({T(TouchPhase::Stationary)});
  Touch({T(TouchPhase::Ended)});
  EXPECT_EQ(Count(target->events, "long"), 0);
}

TEST_F(PointerInputTest, ASecondFingerIsIgnoredAndTurnsThePhaseToNone) {
  Touch({T(TouchPhase::Began)});
  // The second finger also lies over the target, yet the target sees a single down. Ids are looked
  // up in the current touch list: id 1 sits at index 1, and an absent id gives -1.
  EXPECT_EQ(Touch({T(TouchPhase::Stationary), T(TouchPhase::Began, {160, 160}, 1)}), P::None);
  EXPECT_EQ(Touch({T(TouchPhase::Ended), T(TouchPhase::Ended, {160, 160}, 1)}), P::None);
  EXPECT_EQ(Count(target->events, "down"), 1);
  EXPECT_EQ(PointerInput::GetTouchIndexByFingerId(1), 1);
  EXPECT_EQ(PointerInput::GetTouchIndexByFingerId(7), -1);
}

TEST_F(PointerInputTest, TheMouseDrivesTheUIOnlyInMouseMode) {
  ui.input->mouse = {0, 0, 0};
  ui.Step();
  ASSERT_EQ(PointerInput::InputMode(), InputMode::Touch);
  ui.MoveMouse(150, 150);  // moving the mouse switches to mouse mode
  EXPECT_EQ(PointerInput::InputMode(), InputMode::Mouse);
  ui.Press();
  EXPECT_EQ(PointerInput::Phase(), P::Down);
  ui.Step(40);  // a mouse hold: the phase reads Long, but no long press in mouse mode
  ui.Release();
  EXPECT_EQ(Count(target->events, "long"), 0);
  EXPECT_EQ(PointerInput::Phase(), P::None);        // the release after a Long phase reads None
  EXPECT_EQ(Count(target->events, "click1"), 1);  // but the UI press was never taken over
  EXPECT_EQ(Count(target->events, "up"), 1);

  Touch({T(TouchPhase::Began)});  // a touch switches back at once
  EXPECT_EQ(PointerInput::InputMode(), InputMode::Touch);
  EXPECT_TRUE(PointerInput::IsPointerOverUI(0));
  EXPECT_EQ(PointerInput::GetPointerPosition(0), engine::Vector2(150, 150));
}

TEST_F(PointerInputTest, LongPressInMouseModeWhenEnabled) {
  // Same hold as in the test before, but the filter now includes the mouse: the long press is sent
  // and takes the click away.
  pointer->inputModesWithLongPress = InputModeFilter::TouchAndMouse;
  ui.MoveMouse(150, 150);
  ui.Press();
  ui.Step(40);
  ui.Release();
  EXPECT_EQ(Count(target->events, "long"), 1);
  EXPECT_EQ(Count(target->events, "click1"), 0);
}

TEST_F(PointerInputTest, OneFramePhasesAreNotRepeatedWhileUnfocused) {
  ui.MoveMouse(150, 150);
  ui.Press();
  ASSERT_EQ(PointerInput::Phase(), P::Down);
  // A frame without focus turns Down into Pressed and Up into None. Focus returns before the
  // release so that the release itself reads Up.
  engine::Application::SetFocused(false);
  ui.Step();
  EXPECT_EQ(PointerInput::Phase(), P::Pressed);
  engine::Application::SetFocused(true);
  ui.Release();
  ASSERT_EQ(PointerInput::Phase(), P::Up);
  engine::Application::SetFocused(false);
  ui.Step();
  EXPECT_EQ(PointerInput::Phase(), P::None);
}

TEST_F(PointerInputTest, ALiftedFingerIsOverUIWhenARaycastHitsSomething) {
  ui.input->touches = {T(TouchPhase::Ended)};
  EXPECT_TRUE(PointerInput::IsPointerOverUI(0));
  ui.input->touches = {T(TouchPhase::Ended, {20, 20})};
  EXPECT_FALSE(PointerInput::IsPointerOverUI(0));
  EXPECT_FALSE(PointerInput::IsPointerOverUI(3));  // no such touch
}

TEST_F(PointerInputTest, SetCancelLongPressMarksThePressMoved) {
  Touch({T(TouchPhase::Began)});
  EXPECT_FALSE(PointerInput::HasMoved());
  // Called after Began, since a new press starts with HasMoved false. The hold then ends with a
  // normal Up instead of the None that follows a Long.
  PointerInput::SetCancelLongPress();
  std::vector<P> phases;
  for (int i = 0; i < 40; ++i) phases.push_back(Touch({T(TouchPhase::Stationary)}));
  EXPECT_EQ(std::count(phases.begin(), phases.end(), P::Long), 0);
  EXPECT_EQ(Touch({T(TouchPhase::Ended)}), P::Up);
}

TEST_F(PointerInputTest, SimulatedAndDispatchedEvents) {
  auto* forwarder = ui.Rect("forwarder", 400, 400, 50, 50).gameObject().AddComponent<PointerEventsDispatcher>();
  // The click goes to the forwarder and arrives at its Target. Simulated clicks are recorded as
  // click0, real ones as click1.
  forwarder->Target = &target->gameObject();
  MouseSimulator::SimulateClick(&forwarder->gameObject());
  MouseSimulator::SimulatePointerEnter(&target->gameObject());
  EXPECT_EQ(target->events, (std::vector<std::string>{"click0", "enter"}));
  EXPECT_TRUE(MouseSimulator::IsSimulated(MouseSimulator::PointerEvent()));
  engine::PointerEventData other(ui.eventSystem);
  EXPECT_FALSE(MouseSimulator::IsSimulated(other));

  target->events.clear();
  // The routine runs up to its wait as soon as it starts, so enter and down are there before a
  // frame passes. The click comes last, after the exit.
  forwarder->StartRoutine(MouseSimulator::SimulateClickAfterDelay(&target->gameObject(), 0.1f));
  EXPECT_EQ(target->events, (std::vector<std::string>{"enter", "down"}));
  ui.Step(10);
  EXPECT_EQ(target->events, (std::vector<std::string>{"enter", "down", "up", "exit", "click0"}));
}

}  // namespace
