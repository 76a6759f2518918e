/*
 * Drives typed coroutines one engine frame at a time and checks when their steps run, which value
 * they keep and how they end. The routines at the top add to a shared step counter, so a test can
 * tell how far a body has got without asking the coroutine. Each test starts a routine on the
 * fixture's host component, advances frames, and compares the counter with the state the wrapper
 * reports. The exact frame counts matter, because starting already runs the body to its first
 * yield before any frame passes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogType.h"
#include "functional/ComponentExtensions.h"
#include "functional/Coroutine.h"
#include "support/TestEnvironment.h"

using namespace melodeck::Functional;
using engine::Routine;

namespace {

class Host : public engine::Component {};

struct Base {
  int v = 0;
};
struct Derived : Base {};

class CoroutineTest : public ::testing::Test {
 protected:
  CoroutineTest() { host = engine::GameObject::Create("host")->AddComponent<Host>(); }
  void Frames(int n = 1) { fx.Step(n); }

  testing_support::EngineFixture fx;
  Host* host = nullptr;
  int steps = 0;
};

// Needs two frames after the start to finish: the start reaches the null yield, the first frame
// yields 42, and the second runs off the end with steps at 3.
Routine WaitThenValue(int& steps) {
  ++steps;
  co_yield nullptr;
  ++steps;
  co_yield 42;
  ++steps;
}

Routine Counter(int& steps) {
  for (;;) {
    ++steps;
    co_yield nullptr;
  }
}

Routine FailsAtSecondStep(int& steps) {
  ++steps;
  co_yield nullptr;
  throw std::runtime_error("second step failed");
}

TEST_F(CoroutineTest, CreatedCoroutineWaitsForRun) {
  auto co = melodeck::ComponentExtensions::CreateRoutine<int>(host, WaitThenValue(steps));
  Frames(3);
  EXPECT_EQ(steps, 0);
  // Before Run there is no engine routine behind the wrapper, so the wait handle is not valid yet.
  EXPECT_FALSE(co.Wait().valid());
  EXPECT_FALSE(co.IsRunning());
  co.Run();
  EXPECT_EQ(steps, 1);  // to the first yield at once
  EXPECT_TRUE(co.Wait().valid());
}

TEST_F(CoroutineTest, KeepsTheLastValueOfItsType) {
  auto co = melodeck::ComponentExtensions::StartRoutine<int>(host, WaitThenValue(steps));
  EXPECT_TRUE(co.IsRunning());
  EXPECT_EQ(co.Result(), 0);
  Frames();
  EXPECT_EQ(co.Result(), 42);
  EXPECT_FALSE(co.HasEnded());
  Frames();
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(co.HasEnded());
  EXPECT_FALSE(co.IsRunning());
  EXPECT_EQ(co.Result(), 42);
  EXPECT_TRUE(co.Wait().isDone());
}

TEST_F(CoroutineTest, AnErrorIsKeptForResultAndNeverReachesTheEngine) {
  testing_support::LogCapture logs;
  auto co = Coroutine<int>::Start(host, FailsAtSecondStep(steps));
  Frames();
  EXPECT_TRUE(co.HasEnded());
  // Reading the result rethrows the stored error, and the second read below shows that the first
  // one does not use it up.
  EXPECT_THROW((void)co.Result(), std::runtime_error);
  try {
    (void)co.Result();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "second step failed");
  }
  EXPECT_EQ(logs.Count(engine::LogType::Exception), 0);
}

TEST_F(CoroutineTest, PauseTakesEffectAtTheNextStepAndRunResumes) {
  auto co = Coroutine<int>::Start(host, Counter(steps));
  EXPECT_EQ(steps, 1);
  co.Pause();
  EXPECT_FALSE(co.IsRunning());
  Frames(3);
  EXPECT_EQ(steps, 2);  // the step in progress completes, then it waits
  co.Run();
  co.Run();  // a second Run starts nothing new
  Frames(2);  // the wait it paused on is yielded again first, then the next step runs
  EXPECT_EQ(steps, 3);
  Frames();
  EXPECT_EQ(steps, 4);
  EXPECT_FALSE(co.HasEnded());
}

TEST_F(CoroutineTest, ExitWhilePausedEndsTheDriverAtItsNextFrame) {
  auto co = Coroutine<int>::Start(host, Counter(steps));
  co.Pause();
  Frames();
  co.Exit();
  EXPECT_TRUE(co.HasEnded());
  // Exit marks the coroutine as ended at once, but the engine routine driving it only finishes
  // when it is next resumed, so the two flags disagree for one frame.
  EXPECT_FALSE(co.Wait().isDone());
  Frames();
  EXPECT_TRUE(co.Wait().isDone());
  // One step came from Start and one from the frame after Pause; Exit adds none.
  EXPECT_EQ(steps, 2);

  const char* message =
      "This coroutine has already completed or exited. To run the same coroutine again use a new Coroutine<T>.";
  try {
    co.Run();
    FAIL() << "Run after the end";
  } catch (const CoroutineEndedException& e) {
    EXPECT_STREQ(e.what(), message);
  }
  EXPECT_THROW(co.Pause(), CoroutineEndedException);
  EXPECT_NO_THROW(co.Exit());
}

Routine YieldsDerivedThenBase() {
  Derived d;
  d.v = 1;
  co_yield d;
  Base b;
  b.v = 2;
  co_yield b;
  co_yield d;
}

TEST_F(CoroutineTest, DerivedValuesAreForwardedButNotKept) {
  auto co = Coroutine<Base>::Start(host, YieldsDerivedThenBase());
  // The first yield, a Derived with v = 1, has already happened during Start, yet the result is
  // still a default Base because only values of exactly the requested type are kept.
  EXPECT_EQ(co.Result().v, 0);
  Frames();
  EXPECT_EQ(co.Result().v, 2);
  Frames();
  EXPECT_EQ(co.Result().v, 2);
  Frames();
  EXPECT_TRUE(co.HasEnded());
}

Routine Waiter(engine::RoutineHandle wait, bool& done) {
  co_yield wait;
  done = true;
}

TEST_F(CoroutineTest, AnotherRoutineCanWaitForTheEnd) {
  auto co = Coroutine<int>::Start(host, WaitThenValue(steps));
  bool done = false;
  host->StartRoutine(Waiter(co.Wait(), done));
  Frames();
  EXPECT_FALSE(done);
  Frames(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(co.Result(), 42);
}

}  // namespace
