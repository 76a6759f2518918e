/*
 * Checks how weighted random choice picks simulated input and how the set of possible actions
 * changes after a pick. Tests that aim at one entry script the random number from the table's
 * weights, while the long runs use a seeded source. In those runs each action passes through a
 * record of held keys and buttons, which fails on a press or release that does not fit. The
 * generators' sets are checked for the same rule: of each press and its release, exactly one can
 * be chosen at a time.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ScriptedRandom.h"
#include "devtools/input/FrameInputData.h"
#include "devtools/input/SimulatedActions.h"
#include "devtools/simulation/ButtonActionGenerator.h"
#include "devtools/simulation/ChooseWeighted.h"
#include "devtools/simulation/SimulatedActionGenerator.h"
#include "devtools/simulation/SimulatedCompoundActionGenerator.h"
#include "engine/log/LogType.h"
#include "support/LogCapture.h"

using namespace melodeck;
using engine::KeyCode;

namespace {

// The defaults matter: a pick that finds no entry with a weight returns a default-built one, and
// the id of -1 tells it from a real entry.
struct Weighted {
  float weight = 0;
  int id = -1;
};

float WeightOf(const Weighted& entry) { return entry.weight; }

// Where the one-shot entries end in the button table: the presses follow in table order.
constexpr float kOneShotWeight = 27.8f;

// Applies a stream of actions to one frame as a driver does, and fails on a press of something
// held or a release of something up.
class PressBook {
 public:
  // Keys and mouse buttons share one set. Buttons are shifted by 1000, so button 1 becomes 1001
  // and cannot meet a key as long as key codes stay below that. Actions of other kinds leave the
  // set alone but are still executed.
  void Apply(const ISimulatedAction& action) {
    if (const auto* down = dynamic_cast<const KeyDownAction*>(&action)) {
      // insert reports whether the key was new, so a second press without a release between them
      // fails here.
      for (KeyCode key : down->keyCodes) EXPECT_TRUE(held_.insert(static_cast<int>(key)).second) << KeyCodeName(key);
    } else if (const auto* up = dynamic_cast<const KeyUpAction*>(&action)) {
      // erase returns how many elements it removed: 1 for a held key, 0 for one that was not down.
      for (KeyCode key : up->keyCodes) EXPECT_EQ(held_.erase(static_cast<int>(key)), 1u) << KeyCodeName(key);
    } else if (const auto* mouseDown = dynamic_cast<const MouseDownAction*>(&action)) {
      EXPECT_TRUE(held_.insert(1000 + mouseDown->button).second);
    } else if (const auto* mouseUp = dynamic_cast<const MouseUpAction*>(&action)) {
      EXPECT_EQ(held_.erase(1000 + mouseUp->button), 1u);
    }
    // The frame is a member, so what one action leaves in it is the starting state of the next.
    // PostExecute has to follow Execute on the same frame.
    action.Execute(frame_);
    action.PostExecute(frame_);
  }

 private:
  std::set<int> held_;
  FrameInputData frame_ = FrameInputData::GetInitializedFrame();
};

}  // namespace

TEST(ChooseWeightedTest, PicksWhereTheRandomNumberFalls) {
  // The weights add up to 3. The last entry weighs nothing, so it must not be picked even though
  // it stands at the end.
  const std::vector<Weighted> entries = {{1, 0}, {2, 1}, {0, 2}};
  struct Case {
    float u;
    float total;
    int id;
    WeightedPickEnd end;
  };
  // The random number is scaled by the total and the weights are taken off in order. 0.5 of 3 is
  // 1.5; after the first weight 0.5 is left, which falls in the second entry. One third of 3 is 1,
  // which still belongs to the first entry, so an upper bound counts as inside. With a total of
  // 3.5 a number of 1 leaves 0.5 after all the weights.
  const Case cases[] = {
      {0.0f, 3, 0, WeightedPickEnd::OnEntry},
      {1.0f / 3, 3, 0, WeightedPickEnd::OnEntry},
      {0.5f, 3, 1, WeightedPickEnd::OnEntry},
      {1.0f, 3, 1, WeightedPickEnd::OnEntry},
      // A remainder past the last entry takes the last entry that has a weight.
      {1.0f, 3.5f, 1, WeightedPickEnd::PastTheEnd},
  };
  for (const Case& c : cases) {
    ScriptedRandom random({c.u});
    const auto pick = ChooseWeighted(entries, WeightOf, c.total, random);
    EXPECT_EQ(pick.entry.id, c.id) << c.u << " of " << c.total;
    EXPECT_EQ(pick.end, c.end) << c.u << " of " << c.total;
  }
  ScriptedRandom random({1.0f});
  const auto none = ChooseWeighted(std::vector<Weighted>{{0, 7}}, WeightOf, 1, random);
  EXPECT_EQ(none.entry.id, -1);
  EXPECT_EQ(none.end, WeightedPickEnd::PastTheEnd);
}

// Swapping a press for its release keeps the total at 14 only if both weigh the same, unlike in
// the button table, where a release can be heavier.
TEST(SimulatedActionGeneratorTest, TotalWeightStaysFourteenAndPressesAlternateWithReleases) {
  Functional::SeededRandom random(7);
  SimulatedActionGenerator generator(random);
  EXPECT_EQ(generator.possibleActions().Count(), 6);
  EXPECT_FLOAT_EQ(generator.totalWeight(), 14);
  PressBook book;
  for (int i = 0; i < 3000; ++i) {
    book.Apply(*generator.GetNextAction());
    EXPECT_FLOAT_EQ(generator.totalWeight(), 14);
    // The sum over the set is checked beside the generator's own total, because the picks are
    // right only while the two agree.
    ASSERT_FLOAT_EQ(generator.possibleActions().TotalWeight(), 14);
    for (size_t pair = 0; pair < generator.downActions().size(); ++pair) {
      // Press and release lists run in parallel, so one index names a pair. Comparing two booleans
      // for inequality demands exactly one of them.
      ASSERT_NE(generator.possibleActions().Contains(generator.downActions()[pair]),
                generator.possibleActions().Contains(generator.upActions()[pair]));
    }
  }
}

// Entry 28 is the first press, so 28 one-shot entries stand before it and 14 presses make up the
// 42. The 28 dependencies are twice those 14 pairs, one for each press and each release.
TEST(ButtonActionGeneratorTest, TableStartsWithFortyTwoEntriesOfWeightFortyFive) {
  ScriptedRandom random;
  ButtonActionGenerator generator(random, nullptr);
  const ButtonActionsDefinitions& table = generator.actions();
  EXPECT_EQ(table.PossibleActions.Count(), 42);
  EXPECT_NEAR(table.PossibleActions.TotalWeight(), 45, 1e-4);
  EXPECT_EQ(table.ActionDependencies.size(), 28u);
  EXPECT_EQ(table.PossibleActions.Entries().front(), table.mouseMove);
  EXPECT_EQ(table.PossibleActions.Entries()[28], table.mouseDown);
}

// The scripted number aims at the middle of the A press: 27.8 + 8.2 + 0.5 = 36.5 of 45. Changing a
// weight or the order of the table before that entry moves the target.
TEST(ButtonActionGeneratorTest, ChosenPressGivesWayToItsHeavierRelease) {
  // The presses after the one-shot entries: mouse 5, Delete 1, Left Alt 0.2, Left Shift 1,
  // Left Control 1, then A 1.
  ScriptedRandom random({(kOneShotWeight + 8.2f + 0.5f) / 45});
  ButtonActionGenerator generator(random, nullptr);
  const auto action = generator.GetNextAction();
  const auto* down = dynamic_cast<const KeyDownAction*>(action.get());
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->keyCodes, std::vector{KeyCode::A});
  const ButtonActionsDefinitions& table = generator.actions();
  EXPECT_FALSE(table.PossibleActions.Contains(table.aDown));
  EXPECT_TRUE(table.PossibleActions.Contains(table.aUp));
  EXPECT_FLOAT_EQ(table.aUp.weight, 5);
  // The press of weight 1 leaves and the release of weight 5 comes in: 45 - 1 + 5 = 49.
  EXPECT_NEAR(table.PossibleActions.TotalWeight(), 49, 1e-4);
}

TEST(ButtonActionGeneratorTest, NoMousePressOrRandomUiClickWhileMouseButtonZeroIsHeld) {
  // The mouse press covers 27.8 to 32.8, and 30.3 is its middle.
  ScriptedRandom scripted({(kOneShotWeight + 2.5f) / 45});
  ButtonActionGenerator first(scripted, nullptr);
  // The action is destroyed at the end of this statement, so the cast pointer is compared with
  // null and not kept.
  ASSERT_NE(dynamic_cast<const MouseDownAction*>(first.GetNextAction().get()), nullptr);
  const ButtonActionsDefinitions& table = first.actions();
  EXPECT_FALSE(table.PossibleActions.Contains(table.mouseDown));
  EXPECT_FALSE(table.PossibleActions.Contains(table.buttonPress));
  EXPECT_TRUE(table.PossibleActions.Contains(table.mouseUp));

  // Over a long seeded run the set always holds one side of every pair, and the random UI click
  // exactly while the mouse is up.
  Functional::SeededRandom random(11);
  ButtonActionGenerator generator(random, nullptr);
  const ButtonActionsDefinitions& actions = generator.actions();
  const auto presses = actions.PressEntries();
  const auto releases = actions.ReleaseEntries();
  PressBook book;
  for (int i = 0; i < 5000; ++i) {
    book.Apply(*generator.GetNextAction());
    for (size_t pair = 0; pair < presses.size(); ++pair) {
      ASSERT_NE(actions.PossibleActions.Contains(presses[pair]), actions.PossibleActions.Contains(releases[pair]));
    }
    ASSERT_EQ(actions.PossibleActions.Contains(actions.buttonPress), actions.PossibleActions.Contains(actions.mouseDown));
  }
}

TEST(ButtonActionGeneratorTest, PickPastTheLastEntryWalksTheLastWeightedCompoundAndSaysSo) {
  // A random value above 1 stands for the float remainder the subtraction can leave after the
  // last entry: the pick falls on the last entry, the Down Arrow press, and logs "wa".
  testing_support::LogCapture log;
  // 1.01 of 45 is 45.45, which is 0.45 more than all the weights together.
  ScriptedRandom button({1.01f});
  ButtonActionGenerator generator(button, nullptr);
  const auto press = generator.GetNextAction();
  const auto* down = dynamic_cast<const KeyDownAction*>(press.get());
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->keyCodes, std::vector{KeyCode::DownArrow});
  const ButtonActionsDefinitions& table = generator.actions();
  EXPECT_TRUE(table.PossibleActions.Contains(table.downArrowUp));
  EXPECT_FALSE(table.PossibleActions.Contains(table.downArrowDown));
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries().front().message, "wa");
  EXPECT_EQ(log.entries().front().type, engine::LogType::Log);

  // The compound generator takes the same last entry, silently.
  ScriptedRandom compound({1.01f});
  SimulatedCompoundActionGenerator other(compound);
  const auto otherPress = other.GetNextAction();
  const auto* otherDown = dynamic_cast<const KeyDownAction*>(otherPress.get());
  ASSERT_NE(otherDown, nullptr);
  EXPECT_EQ(otherDown->keyCodes, std::vector{KeyCode::DownArrow});
  // Down Arrow is the last pair here too, so its release is at the back of the list.
  EXPECT_TRUE(other.possibleActions().Contains(other.upActions().back()));
  // The count still stands at the one entry of the first generator, which shows that this one
  // logged nothing.
  EXPECT_EQ(log.entries().size(), 1u);
}

TEST(SimulatedCompoundActionGeneratorTest, RightClickIsWalkedToItsEndBeforeTheNextChoice) {
  // Mouse move 5, then the right click 3, of the 35 the generator starts with.
  ScriptedRandom random({6.5f / 35});
  SimulatedCompoundActionGenerator generator(random);
  EXPECT_EQ(generator.possibleActions().Count(), 41);
  EXPECT_NEAR(generator.possibleActions().TotalWeight(), 35, 1e-4);
  const auto press = generator.GetNextAction();
  const auto* down = dynamic_cast<const MouseDownAction*>(press.get());
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->button, 1);
  // draws counts the numbers taken from the source. One draw picks a whole compound, so its
  // release below comes without another draw, and only the third request draws again.
  EXPECT_EQ(random.draws, 1);
  const auto release = generator.GetNextAction();
  const auto* up = dynamic_cast<const MouseUpAction*>(release.get());
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->button, 1);
  EXPECT_EQ(random.draws, 1);
  (void)generator.GetNextAction();
  EXPECT_EQ(random.draws, 2);
}

TEST(SimulatedCompoundActionGeneratorTest, SeededRunsRepeatAndKeepKeysConsistent) {
  // Each call builds its own source and generator, so the seed is the only thing that can make two
  // runs differ.
  const auto run = [](uint32_t seed) {
    Functional::SeededRandom random(seed);
    SimulatedCompoundActionGenerator generator(random);
    PressBook book;
    std::vector<std::string> frames;
    // A frame apart from the book's is needed because the text has to be taken between Execute and
    // PostExecute, and Apply does both in one go.
    FrameInputData frame = FrameInputData::GetInitializedFrame();
    for (int i = 0; i < 2000; ++i) {
      const auto action = generator.GetNextAction();
      book.Apply(*action);
      action->Execute(frame);
      frames.push_back(frame.ToStringOneLine());
      action->PostExecute(frame);
    }
    return frames;
  };
  EXPECT_EQ(run(3), run(3));
  EXPECT_NE(run(3), run(4));
}
