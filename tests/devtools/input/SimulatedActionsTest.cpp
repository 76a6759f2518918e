/*
 * Checks the simulated input actions in two layers. Compound actions hand out single actions
 * through a walk, and the single actions write mouse and key states into a FrameInputData. Execute
 * writes the state for the current frame, and PostExecute then carries it over to the next: Down
 * becomes Pressed, and Up is removed. The tests call the two in that order on one frame, so the
 * state left by a press is what the release starts from.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "devtools/input/FrameInputData.h"
#include "devtools/input/SimulatedActions.h"
#include "devtools/input/SimulatedCompoundActions.h"
#include "functional/RandomSource.h"

using engine::KeyCode;
using melodeck::FrameInputData;
using melodeck::PressedState;

namespace {

// The kinds of the actions one walk yields, by the action's own description.
std::vector<std::string> Kinds(const melodeck::ISimulatedCompoundAction& compound) {
  std::vector<std::string> kinds;
  melodeck::SimulatedActionWalk walk = compound.Walk();
  // Next returns null when the walk is over, which ends the loop.
  while (auto action = walk.Next()) {
    const melodeck::ISimulatedAction& a = *action;
    if (auto* down = dynamic_cast<const melodeck::MouseDownAction*>(&a)) kinds.push_back("down " + std::to_string(down->button));
    else if (auto* up = dynamic_cast<const melodeck::MouseUpAction*>(&a)) kinds.push_back("up " + std::to_string(up->button));
    else if (dynamic_cast<const melodeck::MouseMoveAction*>(&a) != nullptr) kinds.push_back("move");
    else if (dynamic_cast<const melodeck::KeyDownAction*>(&a) != nullptr) kinds.push_back("keys down");
    else if (dynamic_cast<const melodeck::KeyUpAction*>(&a) != nullptr) kinds.push_back("keys up");
    else kinds.push_back("nothing");
  }
  return kinds;
}

}  // namespace

TEST(SimulatedActionsTest, CompoundsYieldTheirFramesInOrder) {
  using V = std::vector<std::string>;
  // The first argument is the button and the second the number of idle frames between press and
  // release, so (1, 2) gives four actions and (0, 0) only two.
  EXPECT_EQ(Kinds(melodeck::MouseClickAction(1, 2)), (V{"down 1", "nothing", "nothing", "up 1"}));
  EXPECT_EQ(Kinds(melodeck::MouseClickAction(0, 0)), (V{"down 0", "up 0"}));
  EXPECT_EQ(Kinds(melodeck::MouseClickAtPosAction(0, {3, 4}, 0)), (V{"move", "down 0", "up 0"}));
  // Here the idle frame count comes first and the keys second, the other way round from the mouse
  // click.
  EXPECT_EQ(Kinds(melodeck::KeyClickAction(1, {KeyCode::A})), (V{"keys down", "nothing", "keys up"}));
  EXPECT_EQ(Kinds(melodeck::MouseMoveCompoundAction()), (V{"move"}));
  EXPECT_EQ(Kinds(melodeck::MouseDownCompoundAction(2)), (V{"down 2"}));
  EXPECT_EQ(Kinds(melodeck::KeyUpCompoundAction({KeyCode::Z})), (V{"keys up"}));
  // A second walk of the same compound starts again from its first action.
  melodeck::MouseClickAction click(0, 1);
  // Each call to Kinds starts its own walk, so the position is kept in the walk and not in the
  // compound.
  EXPECT_EQ(Kinds(click), Kinds(click));
  melodeck::SimulatedActionWalk walk = click.Walk();
  while (walk.Next()) {
  }
  // A finished walk keeps returning null when it is asked again.
  EXPECT_EQ(walk.Next(), nullptr);
}

TEST(SimulatedActionsTest, MousePressAndReleaseWriteTheButtonAndItsKeyCode) {
  FrameInputData f = FrameInputData::GetInitializedFrame();
  melodeck::MouseDownAction down(0);
  melodeck::MouseUpAction up(0);
  down.Execute(f);
  EXPECT_EQ(f.Keys->at(KeyCode::Mouse0), PressedState::Down);
  EXPECT_EQ(f.MouseButtons->at(0), PressedState::Down);
  // Without this step the button would still read as newly pressed in the following frame.
  down.PostExecute(f);
  EXPECT_EQ(f.Keys->at(KeyCode::Mouse0), PressedState::Pressed);
  EXPECT_EQ(f.MouseButtons->at(0), PressedState::Pressed);
  up.Execute(f);
  // The number 323 is the value of KeyCode::Mouse0, so this also pins the code under which button
  // 0 is stored.
  EXPECT_EQ(f.Keys->at(static_cast<KeyCode>(323)), PressedState::Up);
  EXPECT_EQ(f.MouseButtons->at(0), PressedState::Up);
  up.PostExecute(f);
  // A released button leaves no entry behind, so it reads as not pressed and not as Up for a
  // second frame.
  EXPECT_TRUE(f.Keys->empty());
  EXPECT_TRUE(f.MouseButtons->empty());
}

TEST(SimulatedActionsTest, KeyPressAndReleaseWriteEveryListedKey) {
  FrameInputData f = FrameInputData::GetInitializedFrame();
  const std::vector<KeyCode> keys = {KeyCode::LeftControl, KeyCode::CapsLock};
  melodeck::KeyDownAction(keys).Execute(f);
  EXPECT_EQ(*f.Keys, (FrameInputData::KeyMap{{KeyCode::LeftControl, PressedState::Down}, {KeyCode::CapsLock, PressedState::Down}}));
  // A new action with the same keys finishes the press, which shows that the state lives in the
  // frame and not in the action.
  melodeck::KeyDownAction(keys).PostExecute(f);
  EXPECT_EQ(f.Keys->at(KeyCode::CapsLock), PressedState::Pressed);
  melodeck::KeyUpAction(keys).Execute(f);
  EXPECT_EQ(f.Keys->at(KeyCode::LeftControl), PressedState::Up);
  melodeck::KeyUpAction(keys).PostExecute(f);
  EXPECT_TRUE(f.Keys->empty());
}

TEST(SimulatedActionsTest, MouseMovesGoToTheGivenPointOrARandomOneOnScreen) {
  FrameInputData f = FrameInputData::GetInitializedFrame();
  melodeck::MouseMoveAction(engine::Vector2{5, 7}).Execute(f);
  EXPECT_EQ(f.mousePosition, engine::Vector3(5, 7, 0));
  melodeck::Functional::SeededRandom random(3);
  for (int i = 0; i < 20; ++i) {
    // Without a given point the action draws one from the random source, and z stays 0 as it does
    // for a fixed point.
    melodeck::MouseMoveAction(std::nullopt, &random).Execute(f);
    EXPECT_GE(f.mousePosition.x, 0);
    EXPECT_GE(f.mousePosition.y, 0);
    EXPECT_EQ(f.mousePosition.z, 0);
  }
}
