/*
 * Checks when a repeating action runs and what ends it, by stepping frames and noting the time of
 * each run. With default options it runs at once, again after 0.5 s and then every 0.05 s. It ends
 * through Stop, through a condition that turns false or through the deactivation of its host's
 * object, and of the last two only the failed condition runs the end action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/settings/RepeatingAction.h"
#include "framework/support/FrameworkFixture.h"

using melodeck::FirstAction;
using melodeck::RepeatingAction;

namespace {

class RepeatingActionTest : public ::testing::Test {
 protected:
  RepeatingActionTest() {
    host = engine::GameObject::Create("host")->AddComponent<framework_test::Host>();
    f.Step();
  }
  std::function<void()> Record() {
    return [this] { runs.push_back(f.input->now - start); };
  }

  framework_test::FrameworkFixture f;
  framework_test::Host* host = nullptr;
  std::vector<float> runs;
  // Set by the tests that compare times; the others only count runs and leave it at zero.
  float start = 0;
};

TEST(RepeatingActionTiming, HeldForASecondRunsAtOnceAfterHalfASecondAndThenEveryTwentiethOfASecond) {
  // Frames of 5 ms, so that the waits are not rounded up to whole frames of a slow display.
  framework_test::FrameworkFixture f(0.005f);
  auto* host = engine::GameObject::Create("host")->AddComponent<framework_test::Host>();
  f.Step();
  std::vector<float> runs;
  const float start = f.input->now;
  RepeatingAction action(*host, [&] { runs.push_back(f.input->now - start); });
  f.StepFor(1.0f);
  ASSERT_GE(runs.size(), 10u);
  // Runs at 0, 0.5, 0.55 and so on up to 1.0 s make at most 12; waits rounded up to a frame can
  // cost one or two of them.
  EXPECT_LE(runs.size(), 12u);
  EXPECT_FLOAT_EQ(runs[0], 0.0f);
  EXPECT_NEAR(runs[1], 0.5f, 0.0051f);
  for (size_t i = 2; i < runs.size(); ++i) EXPECT_NEAR(runs[i] - runs[i - 1], 0.05f, 0.0051f);
  action.Stop();
  size_t count = runs.size();
  f.StepFor(0.5f);
  EXPECT_EQ(runs.size(), count);
}

TEST_F(RepeatingActionTest, ADelayedFirstActionRunsAfterTheFirstInterval) {
  start = f.input->now;
  RepeatingAction action(*host, Record(), {}, {}, FirstAction::Delayed);
  f.StepFor(0.45f);
  EXPECT_TRUE(runs.empty());
  // This brings the time to 0.53 s: past the first run at 0.5 s, but before a second one at 0.55
  // s.
  f.StepFor(0.08f);
  ASSERT_EQ(runs.size(), 1u);
  // The run can come up to one frame of 1/60 s late.
  EXPECT_NEAR(runs[0], 0.5f, 1.0f / 60 + 1e-4f);
  action.Stop();
}

TEST_F(RepeatingActionTest, AFailingConditionStopsAndRunsTheEndActionOnce) {
  bool held = true;
  int ends = 0;
  start = f.input->now;
  RepeatingAction action(*host, Record(), [&] { ++ends; }, [&] { return held; });
  f.StepFor(0.2f);
  held = false;
  f.Step();
  EXPECT_TRUE(action.stopped());
  EXPECT_EQ(ends, 1);
  f.StepFor(1.0f);
  // The condition failed after 0.2 s, before the second run was due at 0.5 s, so only the
  // immediate run counts.
  EXPECT_EQ(runs.size(), 1u);
}

TEST_F(RepeatingActionTest, AConditionAlreadyFalseNeverRuns) {
  int ends = 0;
  // The condition is checked even before the immediate first run, and the end action still runs
  // once.
  RepeatingAction action(*host, Record(), [&] { ++ends; }, [] { return false; });
  f.StepFor(1.0f);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(ends, 1);
}

TEST_F(RepeatingActionTest, DisablingTheBehaviourEndsItWithoutTheEndAction) {
  int ends = 0;
  RepeatingAction action(*host, Record(), [&] { ++ends; });
  host->gameObject().SetActive(false);
  f.StepFor(1.0f);
  // Activating the object again must not resume the action: the count stays at the one immediate
  // run.
  host->gameObject().SetActive(true);
  f.StepFor(1.0f);
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_EQ(ends, 0);
}

}  // namespace
