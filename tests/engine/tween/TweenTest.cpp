/*
 * Checks the tween system by itself: easing curves, value tweens, sequences, loops, playback
 * control and callbacks. Tests create tweens on local floats through Value, advance them with Run,
 * which calls Tweens::Update in fixed steps, and compare the floats with values worked out by
 * hand. The easing is linear unless a test sets another, so a value is its start plus the elapsed
 * share of the distance. The list of tweens is shared by the whole program, so the fixture clears
 * it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// Tweens advanced by hand, without an engine.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Tweens::Reset(); }
  // The tweens' lambdas refer to locals of the finished test, so they must be gone before anything
  // calls Update again.
  void TearDown() override { Tweens::Reset(); }

  // Advances in steps of `step` (exact in binary) until `seconds` have passed.
  static void Run(float seconds, float step = 0.0625f) {
    // Time is rounded up to whole steps of 1/16 second: Run(0.1f) advances 0.125 and Run(0.6f)
    // advances 0.625. The small margin keeps rounding from adding one more step.
    for (float t = 0.0f; t < seconds - 1e-5f; t += step) Tweens::Update(step, step);
  }
  // The tween reads and writes v by reference, so v has to live as long as the tween is updated.
  Ref<Tweener<float>> Value(float& v, float end, float duration) {
    auto t = Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    t->SetEase(Ease::Linear);
    return t;
  }
};

TEST_F(TweenTest, EasesStartAtZeroEndAtOneAndKnownPointsHold) {
  // Walks the enum by number, so it covers the easings declared from Linear to InOutBounce.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f);
  }
  struct Case {
    Ease ease;
    float t, overshoot, expected;
  };
  // InBack is t * t * ((s + 1) * t - s) for overshoot s: at t = 0.5 and s = 3 that is 0.25 * (2 -
  // 3) = -0.25. OutBack is its mirror image, 1 + 0.25 = 1.25.
  const Case cases[] = {
      {Ease::InQuad, 0.5f, kDefaultOvershoot, 0.25f},   {Ease::OutQuad, 0.5f, kDefaultOvershoot, 0.75f},
      {Ease::InOutQuad, 0.25f, kDefaultOvershoot, 0.125f}, {Ease::OutCubic, 0.5f, kDefaultOvershoot, 0.875f},
      {Ease::InCubic, 0.5f, kDefaultOvershoot, 0.125f},  {Ease::InBack, 0.5f, kDefaultOvershoot, -0.0876975f},
      {Ease::InBack, 0.5f, 3.0f, -0.25f},                {Ease::OutBack, 0.5f, 3.0f, 1.25f},
  };
  for (const auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t, c.overshoot), c.expected, 1e-4f);
  // A larger overshoot goes further past the end.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.6f, 3.0f), Evaluate(Ease::OutBack, 0.6f, 1.0f));
}

TEST_F(TweenTest, ValueTweenReachesItsEndFiresCompleteOnceAndIsKilled) {
  float v = 0.0f;
  int completed = 0;
  auto t = Value(v, 10.0f, 1.0f);
  t->OnComplete([&] { ++completed; });
  Run(0.5f);
  EXPECT_NEAR(v, 5.0f, 1e-4f);
  // Goes past the end, to 1.125 seconds: the value must stop at 10 and not run beyond it.
  Run(0.6f);
  EXPECT_FLOAT_EQ(v, 10.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.alive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItEnds) {
  float v = 0.0f;
  auto t = Value(v, 10.0f, 1.0f);
  t->SetDelay(0.5f);
  Run(0.25f);
  EXPECT_EQ(v, 0.0f);
  v = 4.0f;  // changed during the delay: the tween starts from here
  Run(0.25f);
  Run(0.5f);
  // Half of the way from 4 to 10. A start value read at creation would give 5.
  EXPECT_NEAR(v, 7.0f, 1e-4f);
  EXPECT_NEAR(t->ElapsedDelay(), 0.5f, 1e-6f);
}

TEST_F(TweenTest, FromAppliesTheStartValueAtOnce) {
  float v = 1.0f;
  auto t = Value(v, 3.0f, 1.0f);
  // The given start replaces the current value of 1, so the tween runs from 0 to 3 and is at 1.5
  // halfway.
  t->From(0.0f);
  EXPECT_EQ(v, 0.0f);
  Run(0.5f);
  EXPECT_NEAR(v, 1.5f, 1e-4f);

  float w = 8.0f;
  // Without an argument the two ends are swapped: the value jumps to 2 and goes back to the 8 it
  // had.
  Value(w, 2.0f, 1.0f)->From();  // from 2 back to 8
  EXPECT_EQ(w, 2.0f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(w, 8.0f);
}

TEST_F(TweenTest, SequenceWithJoinInsertIntervalAndCallbacksEndsAtTheRightValuesAndTimes) {
  float x = 0, y = 0, z = 0;
  float now = 0.0f;
  std::vector<std::pair<std::string, float>> log;
  auto seq = Tweens::NewSequence();
  seq->Append(Value(x, 1.0f, 1.0f))                              // x: 0..1
      .Join(Value(y, 2.0f, 0.5f))                                 // y: 0..0.5
      .AppendInterval(0.5f)                                       // 1..1.5
      .AppendCallback([&] { log.emplace_back("callback", now); })  // at 1.5
      .Insert(0.25f, Value(z, 4.0f, 0.5f))                        // z: 0.25..0.75
      .Append(Value(x, 3.0f, 1.0f))                               // x: 1.5..2.5, from 1
      .InsertCallback(0.0f, [&] { log.emplace_back("start", now); });
  seq->OnComplete([&] { log.emplace_back("complete", now); });
  // The appended parts add up to 1 + 0.5 + 1. The joined and inserted items end within that time
  // and do not lengthen it.
  EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);

  struct Check {
    float at, x, y, z;
  };
  // At 2.0 the second x tween is halfway from 1 to 3. It takes its start from where the first one
  // ended, not from the 0 that x held when the sequence was built.
  const Check checks[] = {{0.25f, 0.25f, 1.0f, 0.0f}, {0.5f, 0.5f, 2.0f, 2.0f}, {1.0f, 1.0f, 2.0f, 4.0f},
                          {1.5f, 1.0f, 2.0f, 4.0f},  {2.0f, 2.0f, 2.0f, 4.0f}, {2.5f, 3.0f, 2.0f, 4.0f}};
  for (const auto& c : checks) {
    while (now < c.at - 1e-4f) {
      // The time is moved on before the update, so a callback logs the end of the step in which it
      // fires.
      now += 0.0625f;
      Tweens::Update(0.0625f, 0.0625f);
    }
    SCOPED_TRACE(c.at);
    EXPECT_NEAR(x, c.x, 1e-3f);
    EXPECT_NEAR(y, c.y, 1e-3f);
    EXPECT_NEAR(z, c.z, 1e-3f);
  }
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].first, "start");
  EXPECT_NEAR(log[0].second, 0.0625f, 1e-4f);  // the first frame
  EXPECT_EQ(log[1].first, "callback");
  EXPECT_NEAR(log[1].second, 1.5f, 1e-3f);
  EXPECT_EQ(log[2].first, "complete");
  EXPECT_NEAR(log[2].second, 2.5f, 1e-3f);
  EXPECT_FALSE(seq.alive());
}

TEST_F(TweenTest, CompleteFiresEveryCallbackOnTheWayKillFiresNone) {
  for (KillMode mode : {KillMode::CompleteFirst, KillMode::Kill}) {
    float x = 0;
    std::vector<std::string> log;
    auto inner = Value(x, 5.0f, 1.0f);
    inner->OnComplete([&] { log.push_back("inner"); });
    auto seq = Tweens::NewSequence();
    seq->Append(inner).AppendCallback([&] { log.push_back("callback"); }).AppendInterval(1.0f);
    seq->OnComplete([&] { log.push_back("complete"); }).OnKill([&] { log.push_back("kill"); });
    Run(0.25f);
    seq->Kill(mode);
    EXPECT_FALSE(seq.alive());
    EXPECT_FALSE(inner.alive());
    if (mode == KillMode::CompleteFirst) {
      // The order follows the timeline: the nested tween ends, the callback behind it fires, then
      // the sequence reports its completion and last its kill.
      EXPECT_EQ(log, (std::vector<std::string>{"inner", "callback", "complete", "kill"}));
      EXPECT_FLOAT_EQ(x, 5.0f);
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
      // A plain kill leaves the value where it was, a quarter of the way to 5.
      EXPECT_NEAR(x, 1.25f, 1e-4f);
    }
  }
  // Complete on its own, then the completed tween is auto-killed.
  float v = 0;
  int completed = 0;
  auto t = Value(v, 2.0f, 1.0f);
  t->OnComplete([&] { ++completed; });
  // No update has run yet: Complete alone starts the tween, sets its end value and fires the
  // callback.
  t->Complete();
  EXPECT_EQ(v, 2.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.alive());
}

TEST_F(TweenTest, RewindRestoresStartValuesAndPlayBackwardsReturnsToTheStart) {
  float x = 0, y = 10;
  int rewinds = 0;
  auto seq = Tweens::NewSequence();
  seq->Append(Value(x, 1.0f, 1.0f)).Append(Value(y, 20.0f, 1.0f));
  seq->SetAutoKill(AutoKill::Off).OnRewind([&] { ++rewinds; });
  Run(1.5f);
  // The first second went to x, so y is halfway from 10 to 20.
  EXPECT_NEAR(y, 15.0f, 1e-3f);
  seq->Rewind();
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 10.0f);
  EXPECT_FALSE(seq->isPlaying());
  EXPECT_EQ(rewinds, 1);

  seq->Complete();
  EXPECT_TRUE(seq.alive());  // auto-kill off
  EXPECT_TRUE(seq->isComplete());
  seq->PlayBackwards();
  Run(0.5f);
  // Half a second back from the end at 2.0 is 1.5, inside y's part, so x has not begun to move
  // back.
  EXPECT_NEAR(y, 15.0f, 1e-3f);
  EXPECT_EQ(x, 1.0f);
  Run(1.0f);
  // Now at 0.5 on the timeline: y is back at its start and x is halfway.
  EXPECT_NEAR(x, 0.5f, 1e-3f);
  EXPECT_EQ(y, 10.0f);
  Run(0.6f);
  EXPECT_EQ(x, 0.0f);
  EXPECT_FALSE(seq->isPlaying());
  // Reaching the start by playing backwards counts as a rewind, as the explicit call did.
  EXPECT_EQ(rewinds, 2);
  EXPECT_FALSE(seq->isComplete());
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthAndCountSteps) {
  struct Case {
    int loops;
    float end;
  };
  for (Case c : {Case{3, 1.0f}, Case{2, 0.0f}}) {
    float v = 0;
    int steps = 0;
    auto t = Value(v, 1.0f, 1.0f);
    t->SetLoops(c.loops, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Run(0.25f);
    EXPECT_NEAR(v, 0.25f, 1e-3f);
    Run(1.0f);
    EXPECT_NEAR(v, 0.75f, 1e-3f);  // 1.25 s: a quarter into the way back
    EXPECT_EQ(t->CompletedLoops(), 1);
    Run(0.5f);
    EXPECT_NEAR(v, 0.25f, 1e-3f);
    // Runs well past the last loop in both cases. Three passes end at the far value, two bring it
    // back to the start.
    Run(static_cast<float>(c.loops));
    EXPECT_FLOAT_EQ(v, c.end);
    EXPECT_EQ(steps, c.loops);
  }
}

TEST_F(TweenTest, RestartingLoopsOfASequenceReplayItemsAndCallbacks) {
  float v = 0;
  int calls = 0;
  auto seq = Tweens::NewSequence();
  seq->AppendCallback([&] { ++calls; }).Append(Value(v, 1.0f, 1.0f)).SetLoops(3);
  Run(1.5f);
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  // The callback sits at the start of the sequence, so at 1.5 seconds it has fired for the first
  // and the second loop.
  EXPECT_EQ(calls, 2);
  Run(1.5f);
  EXPECT_FLOAT_EQ(v, 1.0f);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(seq.alive());
}

TEST_F(TweenTest, GotoAndRestart) {
  float v = 0;
  int completed = 0;
  auto t = Value(v, 4.0f, 2.0f);
  t->SetAutoKill(AutoKill::Off).OnComplete([&] { ++completed; });
  t->Goto(1.5f);
  // 1.5 of 2 seconds is three quarters of the way to 4. Goto leaves the tween paused unless told
  // otherwise, so the Run below changes nothing.
  EXPECT_FLOAT_EQ(v, 3.0f);
  EXPECT_FALSE(t->isPlaying());
  Run(1.0f);
  EXPECT_FLOAT_EQ(v, 3.0f);
  t->Goto(0.5f, PlayState::Playing);
  Run(2.0f);
  EXPECT_FLOAT_EQ(v, 4.0f);
  EXPECT_EQ(completed, 1);
  t->Restart();
  EXPECT_EQ(v, 0.0f);
  Run(1.0f);
  EXPECT_NEAR(v, 2.0f, 1e-3f);
}

TEST_F(TweenTest, PausedSequenceKeptAliveRestartsAndCompletesSynchronously) {
  // The shape of a dialog's open animation: joined, created paused, reused.
  float alpha = 0.6f, scale = 1.0f;
  int opened = 0;
  auto fade = Value(alpha, 0.6f, 0.15f);
  // The end value is the one alpha already has, so From(0) makes the tween lead from 0 back to it,
  // and alpha drops to 0 at once.
  fade->From(0.0f);
  auto grow = Value(scale, 1.0f, 0.35f);
  grow->From(0.0f).SetEase(Ease::OutBack, 3.0f);
  auto open = Tweens::NewSequence();
  open->Join(fade).Join(grow).SetAutoKill(AutoKill::Off).Pause().OnComplete([&] { ++opened; });
  Run(1.0f);
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_EQ(scale, 0.0f);

  open->Restart();
  Run(0.1f);
  // Two steps of 0.0625, still short of the fade's 0.15 seconds.
  EXPECT_NEAR(fade->Elapsed(), 0.125f, 1e-4f);
  EXPECT_GT(scale, 0.0f);
  open->Complete();
  EXPECT_EQ(opened, 1);
  EXPECT_FLOAT_EQ(alpha, 0.6f);
  EXPECT_FLOAT_EQ(scale, 1.0f);
  // With auto-kill off the completed sequence can be used again: Restart puts the start values
  // back without waiting for an update.
  open->Restart();
  EXPECT_EQ(scale, 0.0f);
  open->Complete();
  EXPECT_EQ(opened, 2);
}

TEST_F(TweenTest, NestedTweensCannotBeControlledOrAddedTwice) {
  testing_support::LogCapture logs;
  float v = 0;
  auto t = Value(v, 1.0f, 1.0f);
  auto a = Tweens::NewSequence();
  auto b = Tweens::NewSequence();
  a->Append(t);
  b->Append(t);
  EXPECT_EQ(b->itemCount(), 0u);
  EXPECT_TRUE(logs.Contains("added once"));
  // A nested tween belongs to its sequence: killing it directly has no effect, and it goes on to
  // the halfway value below.
  t->Kill();
  EXPECT_TRUE(t.alive());
  Run(0.5f);
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  a->Append(Value(v, 2.0f, 1.0f));  // too late: a has started
  EXPECT_EQ(a->itemCount(), 1u);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndOtherTweensGoOn) {
  testing_support::LogCapture logs;
  float v = 0;
  Value(v, 1.0f, 0.1f)->OnComplete([] { throw std::runtime_error("boom"); });
  float w = 0;
  Value(w, 1.0f, 0.2f);
  Run(0.3f);
  EXPECT_TRUE(logs.Contains("boom"));
  // The end value is in place although the callback threw, and the other tween still finishes.
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(w, 1.0f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringAnUpdate) {
  float v = 0, w = 0;
  Ref<Tweener<float>> other = Value(w, 1.0f, 1.0f);
  Ref<Tweener<float>> created;
  Value(v, 1.0f, 0.1f)->OnComplete([&] {
    // Both happen while the tweens are being updated: ending one and adding another must not
    // disturb that pass.
    other->Kill();
    created = Value(v, 5.0f, 1.0f);
  });
  Run(0.1f);
  EXPECT_FALSE(other.alive());
  ASSERT_TRUE(created.alive());
  EXPECT_FALSE(created->hasStarted());  // first advanced by the next update
  Run(0.5f);
  // The new tween starts from the 1 that v had reached and is halfway to 5.
  EXPECT_NEAR(v, 3.0f, 1e-3f);
}

TEST_F(TweenTest, AlphaTweenLeavesColourChannelsAlone) {
  Color c(0.2f, 0.4f, 0.6f, 1.0f);
  auto t = Tweens::ToAlpha([&] { return c; }, [&](Color x) { c = x; }, 0.0f, 1.0f);
  t->SetEase(Ease::Linear);
  Run(0.5f);
  c.r = 0.9f;  // someone else changes the colour meanwhile
  Run(0.25f);
  EXPECT_NEAR(c.a, 0.25f, 1e-3f);
  // The colour is read again at each step and only alpha replaced, so the red set from outside
  // survives.
  EXPECT_FLOAT_EQ(c.r, 0.9f);
  EXPECT_FLOAT_EQ(c.g, 0.4f);
}

TEST_F(TweenTest, DelayedCallAndManualTweens) {
  int calls = 0;
  Tweens::DelayedCall(0.3f, [&] { ++calls; });
  float v = 0;
  Value(v, 1.0f, 1.0f)->SetUpdate(TimeMode::Scaled, UpdateType::Manual);
  Run(0.25f);
  EXPECT_EQ(calls, 0);
  // Two steps bring the total to 0.375 seconds, past the 0.3 of the delayed call.
  Run(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(v, 0.0f);  // manual tweens ignore the normal update
  Tweens::ManualUpdate(0.5f, 0.5f);
  EXPECT_NEAR(v, 0.5f, 1e-4f);
}

}  // namespace
