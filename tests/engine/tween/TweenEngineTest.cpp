/*
 * Checks the tween system when a running engine drives it, rather than direct calls to Update. The
 * fixture installs a fake service as the clock, and each frame first advances that clock and then
 * steps the engine, whose frame hook updates the tweens. The tests cover double initialisation,
 * scaled and unscaled time, destroyed targets, and tweens that outlive the engine they were
 * started under.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/EngineService.h"
#include "engine/tween/Tweens.h"
#include "support/FakeEngineService.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// Tweens driven by the engine's frame hook and the facade's clock.
class TweenEngineTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the engine already exists here. Tweens left by
  // an earlier test are dropped before the fake clock is installed.
  TweenEngineTest() {
    Tweens::Reset();
    auto owned = std::make_unique<testing_support::FakeEngineService>();
    fake = owned.get();
    EngineService::Implementation = std::move(owned);
  }
  // Runs before the members are destroyed, so the tweens are gone while the engine still exists.
  ~TweenEngineTest() override { Tweens::Reset(); }
  void Frame(float seconds) {
    // The clock has to move before the step, or the frame would see no new time.
    fake->Advance(seconds);
    fx.Step();
  }

  testing_support::EngineFixture fx;
  // Not owned: EngineService::Implementation holds the object, so this pointer is valid only until
  // that is replaced.
  testing_support::FakeEngineService* fake = nullptr;
};

TEST_F(TweenEngineTest, AdvancesOncePerFrameEvenWhenInitialisedTwice) {
  Tweens::Init();
  Tweens::Init();
  auto* go = GameObject::Create("box");
  auto t = Tweens::LocalMove(go->transform(), Vector3(10, 0, 0), 1.0f);
  t->SetEase(Ease::Linear);
  // Initialising again must also leave a tween that already exists in place.
  Tweens::Init();
  Frame(0.1f);
  // A tenth of the way to 10. A hook registered twice would advance the tween twice and give 2.
  EXPECT_NEAR(go->transform().localPosition().x, 1.0f, 1e-4f);
  Frame(0.1f);
  EXPECT_NEAR(go->transform().localPosition().x, 2.0f, 1e-4f);
}

TEST_F(TweenEngineTest, ScaledAndUnscaledTweensReadTheirOwnFrameTime) {
  float scaled = 0, unscaled = 0;
  Tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
  Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
      ->SetEase(Ease::Linear)
      .SetUpdate(TimeMode::Unscaled);
  fake->timeScaleValue = 0.5f;
  Frame(0.2f);
  // With a time scale of 0.5 the frame of 0.2 seconds counts as 0.1 for the scaled tween and in
  // full for the other.
  EXPECT_NEAR(scaled, 0.1f, 1e-4f);
  EXPECT_NEAR(unscaled, 0.2f, 1e-4f);
}

TEST_F(TweenEngineTest, TweensOfDestroyedTargetsAreDroppedAndKillFindsTargets) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  int completed = 0;
  auto ta = Tweens::LocalScale(a->transform(), Vector3::zero(), 1.0f);
  ta->OnComplete([&] { ++completed; });
  auto tb1 = Tweens::LocalScale(b->transform(), Vector3::zero(), 1.0f);
  auto tb2 = Tweens::LocalMove(b->transform(), Vector3(1, 1, 0), 1.0f);
  // A sequence holding a tween of a destroyed object goes on without it.
  float v = 0;
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::LocalMove(a->transform(), Vector3(5, 0, 0), 0.5f))
      .Join(Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f));
  Frame(0.1f);
  EXPECT_TRUE(Tweens::IsTweening(&b->transform()));

  EXPECT_EQ(Tweens::Kill(&b->transform()), 2);
  EXPECT_FALSE(tb1.alive());
  EXPECT_FALSE(tb2.alive());
  EXPECT_TRUE(seq.alive());  // kill by target reaches root tweens only

  Object::Destroy(a);
  Frame(0.1f);  // destroyed at the end of this frame
  Frame(0.1f);
  // Only 0.3 of its one second has passed, so the tween was dropped, not finished, and its
  // OnComplete must not have run.
  EXPECT_FALSE(ta.alive());
  EXPECT_EQ(completed, 0);
  Frame(0.5f);
  // By now 0.8 seconds have passed, more than the 0.5 the sequence lasts, so the joined value
  // tween got to its end without the dropped one.
  EXPECT_EQ(v, 1.0f);
  EXPECT_FALSE(seq.alive());
}

TEST(TweenEngineLifetimeTest, TweensOfAnEndedEngineAreDroppedByTheNextInit) {
  Tweens::Reset();
  float v = 0;
  // Declared outside the first engine's scope so that the handle can still be asked about its
  // tween afterwards.
  Ref<Tweener<float>> t;
  {
    testing_support::EngineFixture first;
    t = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    // The tween moves although nothing in this block calls Init.
    first.Step();
    EXPECT_GT(v, 0.0f);
  }
  testing_support::EngineFixture second;
  Tweens::Init();
  EXPECT_FALSE(t.alive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  auto u = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 0.0f, 1.0f);
  second.Step();
  EXPECT_TRUE(u->hasStarted());  // the new engine drives new tweens
  Tweens::Reset();
}

}  // namespace
