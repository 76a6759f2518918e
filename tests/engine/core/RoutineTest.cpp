/*
 * Checks when a routine resumes after each kind of yield, and what stops it. The fixture installs
 * a fake clock as EngineService::Implementation and starts routines on a Host component; Frame()
 * counts a frame, advances the clock and only then steps the engine, so a routine that records
 * frame notes the number of the frame it resumed in. A routine runs to its first yield inside
 * StartRoutine, before any frame. The last test drives a Routine by hand through MoveNext and
 * Current instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/EngineService.h"
#include "support/FakeEngineService.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    auto owned = std::make_unique<testing_support::FakeEngineService>();
    // Ownership moves to EngineService on the next line; this plain pointer is kept to advance the
    // clock and is valid until Implementation is replaced.
    fake = owned.get();
    EngineService::Implementation = std::move(owned);
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  // One frame of `seconds` on the fake clock; returns the frame number.
  int Frame(float seconds = 0.1f) {
    // Counted before the step, so that code resumed within it reads the current number; the clock
    // moves first too, so that timed waits see this frame's time.
    ++frame;
    fake->Advance(seconds);
    fx.Step();
    return frame;
  }

  testing_support::EngineFixture fx;
  testing_support::FakeEngineService* fake = nullptr;
  Host* host = nullptr;
  int frame = 0;
};

// Taking waits by value keeps them in the coroutine's frame after the call's temporary list is
// gone; out is a reference and must outlive the routine.
Routine Log(std::vector<std::string>& out, std::vector<YieldValue> waits) {
  out.push_back("start");
  for (size_t i = 0; i < waits.size(); ++i) {
    co_yield std::move(waits[i]);
    out.push_back("after " + std::to_string(i));
  }
  out.push_back("end");
}

TEST_F(RoutineTest, RunsToFirstYieldAtOnceThenOncePerFrame) {
  std::vector<std::string> out;
  auto handle = host->StartRoutine(Log(out, {nullptr, nullptr}));
  EXPECT_EQ(out, (std::vector<std::string>{"start"}));
  Frame();
  EXPECT_EQ(out.back(), "after 0");
  Frame();
  EXPECT_EQ(out.back(), "end");
  EXPECT_TRUE(handle.isDone());
}

TEST_F(RoutineTest, FrameWaitsLandOnTheExactFrame) {
  std::vector<int> landed;
  auto routine = [&]() -> Routine {
    co_yield WaitFrames{1};
    landed.push_back(frame);
    co_yield WaitFrames{2};
    landed.push_back(frame);
    co_yield WaitFrames{3};
    landed.push_back(frame);
  };
  host->StartRoutine(routine());
  for (int i = 0; i < 8; ++i) Frame();
  // Waits count from the frame they are yielded in: 1, then 1 + 2 = 3, then 3 + 3 = 6.
  EXPECT_EQ(landed, (std::vector<int>{1, 3, 6}));
}

TEST_F(RoutineTest, TimedWaitsFollowTheFacadeClock) {
  std::vector<int> landed;
  auto routine = [&]() -> Routine {
    co_yield WaitForSeconds{0.25f};
    landed.push_back(frame);
    co_yield EngineService::Wait(0.3f);
    landed.push_back(frame);
  };
  host->StartRoutine(routine());
  // 0.1 s per frame: 0.25 s has passed at frame 3; the second wait starts there and ends at 6.
  for (int i = 0; i < 8; ++i) Frame(0.1f);
  EXPECT_EQ(landed, (std::vector<int>{3, 6}));
}

TEST_F(RoutineTest, TimedWaitsEndOnTheFrameWhoseTimesAddUpToTheDuration) {
  // 1/60 s frames: 0.05 s is three frames although the float sum falls just short of it.
  std::vector<int> landed;
  auto routine = [&]() -> Routine {
    co_yield WaitForSeconds{0.05f};
    landed.push_back(frame);
    auto wait = EngineService::Wait(0.05f);
    co_yield wait;
    landed.push_back(frame);
  };
  host->StartRoutine(routine());
  for (int i = 0; i < 8; ++i) Frame(1.0f / 60.0f);
  EXPECT_EQ(landed, (std::vector<int>{3, 6}));
}

TEST_F(RoutineTest, FacadeWaitOfZeroEndsOnFirstPollAndFollowsAReplacedClock) {
  EngineService::WaitForSeconds zero(0.0f);
  EXPECT_FALSE(zero.keepWaiting());
  EngineService::WaitForSeconds negative(-1.0f);
  EXPECT_FALSE(negative.keepWaiting());

  EngineService::WaitForSeconds wait(1.0f);
  EXPECT_TRUE(wait.keepWaiting());
  auto replacement = std::make_unique<testing_support::FakeEngineService>();
  // The wait began at the old clock's now and lasts 1 s; a new clock 5 s ahead puts it past its
  // end at the next poll.
  replacement->now = fake->now + 5.0f;
  EngineService::Implementation = std::move(replacement);
  EXPECT_FALSE(wait.keepWaiting());
  // It pointed to the service just replaced and must not be used any more.
  fake = nullptr;
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
  std::vector<std::string> out;
  host->StartRoutine(Log(out, {WaitForEndOfFrame{}}));
  // A single step without Frame(): the wait ends within this step, not in the next.
  fx.Step();
  EXPECT_EQ(out.back(), "end");
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndParentContinuesAfterIt) {
  std::vector<std::string> out;
  auto inner = [&]() -> Routine {
    out.push_back("inner start");
    co_yield nullptr;
    out.push_back("inner end");
  };
  auto outer = [&]() -> Routine {
    out.push_back("outer start");
    co_yield inner();
    out.push_back("outer end");
  };
  host->StartRoutine(outer());
  EXPECT_EQ(out, (std::vector<std::string>{"outer start", "inner start"}));
  Frame();
  // The inner routine ends and the outer one goes on within the same frame; handing back costs no
  // extra frame.
  EXPECT_EQ(out, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineAndOnPredicates) {
  bool flag = false;
  std::vector<int> landed;
  auto slow = [&]() -> Routine { co_yield WaitFrames{3}; };
  RoutineHandle other = host->StartRoutine(slow());
  auto waiter = [&]() -> Routine {
    co_yield other;
    landed.push_back(frame);
    co_yield std::make_shared<WaitUntil>([&] { return flag; });
    landed.push_back(frame);
  };
  host->StartRoutine(waiter());
  for (int i = 0; i < 5; ++i) Frame();
  // Frames 4 and 5 poll the predicate in vain; set after frame 5, the flag is seen in frame 6.
  flag = true;
  Frame();
  EXPECT_EQ(landed, (std::vector<int>{3, 6}));
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndTheLoopGoesOn) {
  testing_support::LogCapture logs;
  std::vector<std::string> out;
  auto bad = []() -> Routine {
    co_yield nullptr;
    throw std::runtime_error("routine failed");
  };
  auto badHandle = host->StartRoutine(bad());
  host->StartRoutine(Log(out, {nullptr, nullptr, nullptr}));
  // The bad routine throws in frame 1 and is done; the other needs three frames for its three
  // yields.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(badHandle.isDone());
  EXPECT_EQ(logs.Count(LogType::Exception), 1);
  EXPECT_TRUE(logs.Contains("routine failed"));
  EXPECT_EQ(out.back(), "end");
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
  std::vector<std::string> out;
  auto h1 = host->StartRoutine(Log(out, {nullptr, nullptr}));
  host->gameObject().SetActive(false);
  EXPECT_TRUE(h1.isDone());
  host->gameObject().SetActive(true);
  out.clear();
  auto h2 = host->StartRoutine(Log(out, {nullptr, nullptr}));
  // Unlike deactivation, which ends h1 at once, Destroy is deferred: h2 is resumed once more in
  // the coming frame, then goes with its object.
  Object::Destroy(&host->gameObject());
  EXPECT_FALSE(h2.isDone());
  Frame();
  EXPECT_TRUE(h2.isDone());
  EXPECT_EQ(out, (std::vector<std::string>{"start", "after 0"})) << "it runs until its object goes at the frame's end";
}

TEST_F(RoutineTest, StoppingAnOwnersRoutinesFromARunningOneStopsOnlyThoseAtOnce) {
  Host* other = GameObject::Create("other")->AddComponent<Host>();
  Host* bystander = GameObject::Create("bystander")->AddComponent<Host>();
  std::vector<std::string> out, otherOut, bystanderOut;
  auto stopper = [&]() -> Routine {
    out.push_back("start");
    co_yield nullptr;
    other->StopAllRoutines();
    host->StopAllRoutines();  // its own, from inside its step
    out.push_back("stopped");
    co_yield nullptr;
    out.push_back("never");
  };
  auto hs = host->StartRoutine(stopper());
  auto hs2 = host->StartRoutine(Log(out, {nullptr, nullptr}));
  auto ho = other->StartRoutine(Log(otherOut, {nullptr, nullptr}));
  auto hb = bystander->StartRoutine(Log(bystanderOut, {nullptr, nullptr}));
  Frame();
  Frame();
  // The two "start" entries come from stopper and from the second routine on host, which is
  // stopped before it can log "after 0".
  EXPECT_EQ(out, (std::vector<std::string>{"start", "start", "stopped"}));
  EXPECT_EQ(otherOut, (std::vector<std::string>{"start"})) << "stopped before its turn in the same pass";
  EXPECT_EQ(bystanderOut.back(), "end");
  EXPECT_TRUE(hs.isDone() && hs2.isDone() && ho.isDone() && hb.isDone());

  // Routines that ran to their end are forgotten by their owner; stopping still reaches new ones.
  for (int i = 0; i < 50; ++i) other->StartRoutine(Log(otherOut, {}));
  otherOut.clear();
  auto again = other->StartRoutine(Log(otherOut, {nullptr, nullptr}));
  Frame();
  // The fifty finished routines no longer count; the one left is again, waiting at its second
  // yield.
  EXPECT_EQ(fx.engine().routines().count(), 1u);
  other->StopAllRoutines();
  EXPECT_TRUE(again.isDone());
  Frame();
  EXPECT_EQ(otherOut, (std::vector<std::string>{"start", "after 0"}));
  EXPECT_EQ(fx.engine().routines().count(), 0u);
}

TEST_F(RoutineTest, YieldedValuesCanBeReadBack) {
  auto routine = []() -> Routine {
    co_yield 42;
    co_yield std::string("text");
  };
  Routine r = routine();
  ASSERT_TRUE(r.MoveNext());
  ASSERT_NE(r.Current().As<int>(), nullptr);
  EXPECT_EQ(*r.Current().As<int>(), 42);
  ASSERT_TRUE(r.MoveNext());
  // Asking for a type other than the yielded one gives null, not a conversion.
  EXPECT_EQ(r.Current().As<int>(), nullptr);
  EXPECT_EQ(*r.Current().As<std::string>(), "text");
  EXPECT_FALSE(r.MoveNext());
}

}  // namespace
