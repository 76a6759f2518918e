/*
 * Feeds the phase tracker frame by frame from fake mouse and touch input, without a UI, and checks
 * the PointerFrameState it writes. Mouse and Touches each play one frame: they clear the old
 * button edges, move the clock, set the input, run one update and return the phase. Their frames
 * last 0.1 s by default, so hold times can be counted in calls. State carries over between calls,
 * so their order matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/input/InputTestSupport.h"
#include "framework/input/PointerPhaseTracker.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
using engine::KeyCode;
using engine::TouchPhase;
using P = PointerPhase;

namespace {

class PointerPhaseTrackerTest : public ::testing::Test {
 protected:
  testing_support::EngineFixture fx;
  input_test::InputFake& in = input_test::InstallFake();
  // The tracker writes into this object and the tests read it, so it is declared first and
  // outlives the tracker.
  PointerFrameState state;
  PointerPhaseTracker tracker{state};
  static constexpr float kThreshold = 10.0f;

  // One frame of `seconds`, with the mouse button as given.
  P Mouse(bool down, bool held, engine::Vector2 at = {100, 100}, float seconds = 0.1f) {
    in.NextFrame();
    // NextFrame has already moved the clock by 1/60 s and this adds the rest, so a frame must not
    // be shorter than that.
    in.Advance(seconds - 1.0f / 60.0f);
    in.mouse = at;
    // A release is given only by the button missing from held; no up edge is set, and the tracker
    // still reports Up.
    if (held) in.held.insert(KeyCode::Mouse0);
    else in.held.erase(KeyCode::Mouse0);
    if (down) in.down.insert(KeyCode::Mouse0);
    tracker.UpdatePhase(kThreshold);
    return state.Phase;
  }
  P Touches(std::vector<engine::Touch> touches, float seconds = 0.1f) {
    in.NextFrame();
    in.Advance(seconds - 1.0f / 60.0f);
    in.touches = std::move(touches);
    tracker.UpdatePhase(kThreshold);
    return state.Phase;
  }
  static engine::Touch T(TouchPhase phase, engine::Vector2 at = {50, 50}, int finger = 0) {
    engine::Touch t;
    t.phase = phase;
    t.position = at;
    t.fingerId = finger;
    return t;
  }
};

TEST_F(PointerPhaseTrackerTest, AShortTapReadsDownPressedUp) {
  std::vector<P> seen = {Mouse(true, true), Mouse(false, true), Mouse(false, true), Mouse(false, false), Mouse(false, false)};
  EXPECT_EQ(seen, (std::vector<P>{P::Down, P::Pressed, P::Pressed, P::Up, P::None}));
  EXPECT_FALSE(state.HasMoved);
}

TEST_F(PointerPhaseTrackerTest, HoldingStillForHalfASecondGivesOneLongFrameAndASilentRelease) {
  std::vector<P> seen = {Touches({T(TouchPhase::Began)})};
  // With Down at 0 s, the fifth Stationary frame falls at 0.5 s and is the Long one. The two after
  // it read None.
  for (int i = 0; i < 7; ++i) seen.push_back(Touches({T(TouchPhase::Stationary)}));
  seen.push_back(Touches({T(TouchPhase::Ended)}));
  EXPECT_EQ(seen, (std::vector<P>{P::Down, P::Pressed, P::Pressed, P::Pressed, P::Pressed, P::Long, P::None, P::None, P::None}));
}

TEST_F(PointerPhaseTrackerTest, MovingPastTheThresholdOrCancellingPreventsLong) {
  Mouse(true, true, {100, 100});
  EXPECT_EQ(Mouse(false, true, {105, 105}), P::Pressed);  // 7.07 px: not moved
  EXPECT_FALSE(state.HasMoved);
  // This is 11 px from the press point but only 7.8 px from the last position: the distance is
  // measured from where the press began.
  EXPECT_EQ(Mouse(false, true, {111, 100}), P::Pressed);
  EXPECT_TRUE(state.HasMoved);
  EXPECT_EQ(Mouse(false, true, {100, 100}, 1.0f), P::Pressed);  // back home: still moved
  EXPECT_EQ(Mouse(false, false), P::Up);

  Mouse(true, true);
  EXPECT_FALSE(state.HasMoved);
  state.HasMoved = true;  // what cancelling a long press does
  EXPECT_EQ(Mouse(false, true, {100, 100}, 1.0f), P::Pressed);
  EXPECT_EQ(Mouse(false, false), P::Up);
}

TEST_F(PointerPhaseTrackerTest, ASecondFingerTurnsTheRestOfThePressIntoNone) {
  // The second finger is gone by the third frame, but the press stays None to its end, with no Up.
  std::vector<P> seen = {Touches({T(TouchPhase::Began)}), Touches({T(TouchPhase::Moved), T(TouchPhase::Began, {9, 9}, 1)}),
                         Touches({T(TouchPhase::Moved)}), Touches({T(TouchPhase::Ended)}), Touches({})};
  EXPECT_EQ(seen, (std::vector<P>{P::Down, P::None, P::None, P::None, P::None}));
}

TEST_F(PointerPhaseTrackerTest, AnUnknownTouchPhaseIsRefused) {
  EXPECT_THROW(Touches({T(static_cast<TouchPhase>(9))}), std::invalid_argument);
}

TEST_F(PointerPhaseTrackerTest, OneFramePhasesDoNotRepeatWhileUnfocused) {
  Mouse(true, true);
  tracker.SkipFrame();
  EXPECT_EQ(state.Phase, P::Pressed);
  tracker.SkipFrame();
  EXPECT_EQ(state.Phase, P::Pressed);
  EXPECT_EQ(Mouse(false, false), P::Up);
  tracker.SkipFrame();
  EXPECT_EQ(state.Phase, P::None);
}

TEST_F(PointerPhaseTrackerTest, TouchAndMouseSwitchTheInputMode) {
  auto frame = [&](std::vector<engine::Touch> touches, engine::Vector2 mouse, bool click = false) {
    in.NextFrame();
    in.touches = std::move(touches);
    in.mouse = mouse;
    if (click) in.down.insert(KeyCode::Mouse1);
    tracker.UpdateInputMode();
    return state.Mode;
  };
  EXPECT_EQ(state.Mode, InputMode::Touch);
  EXPECT_EQ(frame({T(TouchPhase::Began, {30, 30})}, {30, 30}), InputMode::Touch);
  // The first frame after touching records where the mouse follows the touch to.
  EXPECT_EQ(frame({}, {30, 30}), InputMode::Touch);
  EXPECT_EQ(frame({}, {30, 30}), InputMode::Touch);
  EXPECT_EQ(frame({}, {30, 30}, true), InputMode::Mouse);  // a click
  EXPECT_EQ(frame({T(TouchPhase::Began)}, {30, 30}), InputMode::Touch);  // a touch switches back at once
  // Needed to record the mouse position after the touch; without it, 31,30 would be recorded
  // instead of compared.
  frame({}, {30, 30});
  EXPECT_EQ(frame({}, {31, 30}), InputMode::Mouse);  // the mouse moved
  in.NextFrame();
  in.scroll = {0, 1};
  // Mode, touch flag and last position are set by hand so that only the scroll is left to switch
  // the mode.
  state.Mode = InputMode::Touch;
  tracker.isTouching = false;
  tracker.lastMousePosition = in.mouse;
  tracker.UpdateInputMode();
  EXPECT_EQ(state.Mode, InputMode::Mouse);  // scrolling
}

}  // namespace
