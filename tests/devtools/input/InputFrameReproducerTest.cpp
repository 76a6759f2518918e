/*
 * Covers recording input into frames and answering input queries from them. InputFrameRecorder
 * samples an engine service into a shared frame list, and InputFrameReproducer walks such a list
 * with MoveNext and answers from the frame at its index. The index starts before the first frame,
 * so MoveNext has to succeed before a query is made. The reproducer reads the shared list
 * directly, and later edits to a frame show in its answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "devtools/input/InputFrameRecorder.h"
#include "devtools/input/InputFrameReproducer.h"
#include "devtools/input/InputFramesSerializer.h"
#include "engine/core/Ref.h"
#include "support/FakeEngineService.h"

using engine::KeyCode;
using melodeck::FrameInputData;
using melodeck::InputFrameRecorder;
using melodeck::InputFrameReproducer;
using melodeck::InputFrames;
using melodeck::PressedState;

namespace {

// Each frame starts with its key, button and axis maps present but empty, so tests can write
// entries without creating the maps first.
std::shared_ptr<InputFrames> Frames(int n) {
  auto frames = std::make_shared<InputFrames>();
  for (int i = 0; i < n; ++i) frames->push_back(FrameInputData::GetInitializedFrame());
  return frames;
}

}  // namespace

TEST(InputFrameReproducerTest, TheIndexRunsFromBeforeTheFirstFrameToOnePastTheLast) {
  InputFrameReproducer two(Frames(2));
  EXPECT_EQ(two.Index(), -1);
  EXPECT_TRUE(two.HasMore());
  // At index -1 there is no current frame, so a query throws instead of giving a default value.
  EXPECT_THROW((void)two.time(), std::out_of_range);
  EXPECT_TRUE(two.MoveNext());
  EXPECT_EQ(two.Index(), 0);
  EXPECT_TRUE(two.MoveNext());
  // The failing move still advances the index. With two frames it runs -1, 0, 1, 2, and 2 is one
  // past the last, where queries throw again.
  EXPECT_FALSE(two.MoveNext());
  EXPECT_EQ(two.Index(), 2);
  EXPECT_FALSE(two.HasMore());
  EXPECT_THROW((void)two.GetKey(KeyCode::A), std::out_of_range);
  two.Reset();
  EXPECT_EQ(two.Index(), -1);
  EXPECT_TRUE(two.HasMore());

  InputFrameReproducer empty;
  // Before the first move HasMore is true even for an empty list, so the result of MoveNext is
  // what tells whether a frame was reached.
  EXPECT_TRUE(empty.HasMore());
  EXPECT_FALSE(empty.MoveNext());
}

TEST(InputFrameReproducerTest, AnswersComeFromTheCurrentFrameOfTheSharedList) {
  auto frames = Frames(1);
  InputFrameReproducer reproducer(frames);
  ASSERT_TRUE(reproducer.MoveNext());
  // The frame is edited through the list after the reproducer has moved onto it, so the answers
  // below also prove that it made no copy.
  FrameInputData& f = (*frames)[0];
  f.time = 4;
  (*f.Keys)[KeyCode::A] = PressedState::Pressed;
  (*f.Keys)[KeyCode::B] = PressedState::Up;
  (*f.MouseButtons)[1] = PressedState::Down;
  (*f.Buttons)["Submit"] = PressedState::Down;
  (*f.Axis)["Horizontal"] = 0.5f;
  EXPECT_EQ(reproducer.time(), 4);
  EXPECT_TRUE(reproducer.GetKey(KeyCode::A));
  EXPECT_FALSE(reproducer.GetKeyDown(KeyCode::A));
  EXPECT_FALSE(reproducer.GetKeyUp(KeyCode::A));
  // A key that is Up in this frame no longer counts as held; only GetKeyUp reports it.
  EXPECT_FALSE(reproducer.GetKey(KeyCode::B));
  EXPECT_TRUE(reproducer.GetKeyUp(KeyCode::B));
  EXPECT_TRUE(reproducer.GetMouseButton(1));
  EXPECT_TRUE(reproducer.GetMouseButtonDown(1));
  EXPECT_FALSE(reproducer.GetMouseButton(0));
  EXPECT_TRUE(reproducer.GetButton("Submit"));
  EXPECT_TRUE(reproducer.GetButtonDown("Submit"));
  // A name without an entry answers false for buttons and 0 for axes, and does not throw.
  EXPECT_FALSE(reproducer.GetButtonUp("Cancel"));
  EXPECT_EQ(reproducer.GetAxis("Horizontal"), 0.5f);
  EXPECT_EQ(reproducer.GetAxis("Vertical"), 0);
  // Raw axes have a map of their own, so the value stored in Axis does not show here.
  EXPECT_EQ(reproducer.GetAxisRaw("Horizontal"), 0);
  EXPECT_EQ(reproducer.touchCount(), 0);
  // An absent touch list and an index beyond a present list fail differently: the first gives
  // MissingReferenceException, the second std::out_of_range. touchCount reads the absent list as
  // 0.
  EXPECT_THROW((void)reproducer.GetTouch(0), engine::MissingReferenceException);
  f.Touches = std::vector<engine::Touch>(1);
  EXPECT_EQ(reproducer.touchCount(), 1);
  EXPECT_THROW((void)reproducer.GetTouch(1), std::out_of_range);
}

TEST(InputFrameReproducerTest, RecordedFramesHoldWhatTheFacadeReported) {
  testing_support::FakeEngineService live;
  live.delta = 0.02f;
  live.now = 9;
  live.mouse = {5, 6, 0};
  live.down.insert(KeyCode::A);
  live.held.insert(KeyCode::A);  // down and held in one frame records as down
  live.held.insert(KeyCode::LeftShift);
  live.up.insert(KeyCode::Z);
  live.held.insert(KeyCode::Mouse0);
  live.touches.resize(2);
  live.touches[1].fingerId = 7;
  InputFrameRecorder recorder(live);
  recorder.Record();
  recorder.Record();
  ASSERT_EQ(recorder.RecordCount(), 2);
  const FrameInputData& f = recorder.GetInputFrameData()->at(0);
  EXPECT_EQ(f.deltaTime, 0.02f);
  // The recorder stores the frame's delta but leaves time and frame count at 0, although the
  // service's clock stands at 9. InputReplayDriver fills such zeros from its own clock during
  // replay.
  EXPECT_EQ(f.time, 0);
  EXPECT_EQ(f.frameCount, 0);
  EXPECT_EQ(f.mousePosition, engine::Vector3(5, 6, 0));
  // Without name lists the recorder cannot ask for axes or buttons, so these maps stay absent
  // rather than empty.
  EXPECT_FALSE(f.Axis.has_value());
  EXPECT_FALSE(f.Buttons.has_value());
  const FrameInputData::KeyMap expected = {{KeyCode::Z, PressedState::Up},
                                           {KeyCode::A, PressedState::Down},
                                           {KeyCode::LeftShift, PressedState::Pressed},
                                           {KeyCode::Mouse0, PressedState::Pressed}};
  EXPECT_EQ(*f.Keys, expected);
  // The held Mouse0 is recorded twice, as a key code and as button 0, so both kinds of query can
  // be answered on replay.
  EXPECT_EQ(*f.MouseButtons, (FrameInputData::MouseButtonMap{{0, PressedState::Pressed}}));
  ASSERT_EQ(f.Touches->size(), 2u);
  EXPECT_EQ(f.Touches->at(1).fingerId, 7);

  // A recorded frame replays with time 0 and answers the same keys.
  InputFrameReproducer replay(recorder.GetInputFrameData());
  ASSERT_TRUE(replay.MoveNext());
  EXPECT_EQ(replay.time(), 0);
  EXPECT_TRUE(replay.GetKeyDown(KeyCode::A));
  EXPECT_TRUE(replay.GetKey(KeyCode::LeftShift));
  EXPECT_TRUE(replay.GetMouseButton(0));
  recorder.Reset();
  EXPECT_EQ(recorder.RecordCount(), 0);
}

TEST(InputFrameReproducerTest, TheRecorderSamplesTheListedAxesAndButtons) {
  testing_support::FakeEngineService live;
  // The three lists name the axes, the raw axes and the buttons, in that order. An empty list
  // still creates its map, unlike a list that is not given.
  InputFrameRecorder recorder(live, std::vector<std::string>{"Horizontal"}, std::vector<std::string>{},
                              std::vector<std::string>{"Submit"});
  recorder.Record();
  const FrameInputData& f = recorder.GetInputFrameData()->at(0);
  // An axis is stored even when its value is 0, whereas Submit, which is neither down, held nor
  // up, leaves no entry in Buttons.
  EXPECT_EQ(*f.Axis, (FrameInputData::AxisMap{{"Horizontal", 0.0f}}));
  EXPECT_TRUE(f.AxisRaw.has_value() && f.AxisRaw->empty());
  EXPECT_TRUE(f.Buttons->empty());
}

TEST(InputFrameReproducerTest, EveryKeyCodeIsAskedInAscendingOrder) {
  const auto& codes = InputFrameRecorder::AllKeyCodes();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), KeyCode::None);
  EXPECT_EQ(codes.back(), KeyCode::Mouse6);
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  // Two entries share the value of LeftCommand and both are kept, so the order is ascending but
  // not strictly so.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), KeyCode::LeftCommand), 2);
}
