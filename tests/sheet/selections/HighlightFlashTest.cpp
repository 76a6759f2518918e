/*
 * Drives highlight flashes by hand on the tween clock and checks the bars' alpha, their visibility
 * and their return to a pool. Each test takes bars from the pool, starts a slot with a callback
 * that gives hidden bars back, then advances time in fixed steps. The pool's count therefore shows
 * how many bars the flashes have released.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "functional/ObjectPool.h"
#include "sheet/selections/HighlightFlashSlot.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::SpriteRenderer;

namespace {

const Color kFlashColor(0.0f, 0.52f, 0.93f, 0.8f);

class HighlightFlashTest : public ::testing::Test {
 protected:
  // The tween clock is shared by all tests, so it is reset on both sides to keep a leftover tween
  // from running into the next one.
  HighlightFlashTest() { engine::Tweens::Reset(); }
  ~HighlightFlashTest() override { engine::Tweens::Reset(); }

  // A pool of bars as the highlights keep them: hidden bars are inactive.
  Functional::ObjectPool<SpriteRenderer*> pool{
      [] { return GameObject::Create("bar")->AddComponent<SpriteRenderer>(); },
      [](SpriteRenderer* bar) { bar->gameObject().SetActive(true); },
      [](SpriteRenderer* bar) { bar->gameObject().SetActive(false); }, 0};

  std::vector<Ref<SpriteRenderer>> TakeBars(int count) {
    std::vector<Ref<SpriteRenderer>> bars;
    for (int i = 0; i < count; ++i) bars.emplace_back(pool.Get());
    return bars;
  }
  HighlightFlash::ShowOrHide BackToPool() {
    // Hiding goes through the pool instead of just deactivating the bar, so a bar released twice
    // would show up in the count. The callback uses the fixture's pool, which outlives the slots
    // local to the tests.
    return [this](SpriteRenderer& bar, bool show) {
      if (show) {
        bar.gameObject().SetActive(true);
      } else {
        pool.Add(&bar);
      }
    };
  }
  static void Advance(float seconds) { engine::Tweens::Update(seconds, seconds); }

  testing_support::EngineFixture fx;
};

}  // namespace

TEST_F(HighlightFlashTest, AFlashFadesInStaysAndFadesOutOnTheTweenClock) {
  auto bars = TakeBars(2);
  HighlightFlashSlot slot;
  int done = 0;
  slot.Start(kFlashColor, bars, BackToPool(), [&] { ++done; });
  struct Step {
    float advance;
    float alpha;
  };
  // Before any time has passed the bar is already active but fully transparent.
  EXPECT_FLOAT_EQ(bars[0]->color().a, 0.0f);
  EXPECT_TRUE(bars[0]->gameObject().activeSelf());
  // At 0.3 s faded in, at 0.6 s still full, at 0.9 s over.
  for (const Step& step : {Step{0.3f, 0.8f}, Step{0.3f, 0.8f}}) {
    Advance(step.advance);
    EXPECT_NEAR(bars[1]->color().a, step.alpha, 1e-4);
    EXPECT_TRUE(slot.IsRunning());
  }
  Advance(0.3f);
  EXPECT_FALSE(slot.IsRunning());
  EXPECT_EQ(done, 1);
  for (const auto& bar : bars) {
    // The fade-out ends at alpha 0, yet the bar goes back with its full colour, so its next user
    // does not receive an invisible bar.
    EXPECT_EQ(bar->color(), kFlashColor);
    EXPECT_FALSE(bar->gameObject().activeSelf());
  }
  EXPECT_EQ(pool.Count(), 2);
}

TEST_F(HighlightFlashTest, TheFadesAreLinear) {
  auto bars = TakeBars(1);
  HighlightFlashSlot slot;
  slot.Start(kFlashColor, bars, BackToPool(), {});
  // Halfway through the 0.3 s fade-in gives 0.8 / 2 = 0.4. The next step reaches 0.75 s, halfway
  // through the fade-out from 0.6 to 0.9 s, which gives 0.4 again.
  Advance(0.15f);
  EXPECT_NEAR(bars[0]->color().a, 0.4f, 1e-4);
  Advance(0.6f);
  EXPECT_NEAR(bars[0]->color().a, 0.4f, 1e-4);
  EXPECT_NEAR(bars[0]->color().b, kFlashColor.b, 1e-4);
}

TEST_F(HighlightFlashTest, ANewFlashEndsTheRunningOneAndKeepsItsOwnBars) {
  HighlightFlashSlot slot;
  auto first = TakeBars(2);
  slot.Start(kFlashColor, first, BackToPool(), {});
  Advance(0.3f);
  // The first two bars are still out, so the pool has to create a third; that is why the final
  // count is 3.
  auto second = TakeBars(1);
  slot.Start(kFlashColor, second, BackToPool(), {});
  // The first flash's bars went back; the new bar is shown and flashing.
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_FALSE(first[0]->gameObject().activeSelf());
  EXPECT_TRUE(second[0]->gameObject().activeSelf());
  EXPECT_EQ(slot.RunningSprites().size(), 1u);
  Advance(0.3f);
  EXPECT_NEAR(second[0]->color().a, 0.8f, 1e-4);
  Advance(0.6f);
  EXPECT_FALSE(second[0]->gameObject().activeSelf());
  EXPECT_EQ(pool.Count(), 3);
}

TEST_F(HighlightFlashTest, AnEndedFlashNeverTouchesItsBarsAgain) {
  HighlightFlashSlot slot;
  auto bars = TakeBars(1);
  slot.Start(kFlashColor, bars, BackToPool(), {});
  Advance(0.45f);
  slot.Finish();
  // The second call must do nothing: releasing the bar again would make the count 2.
  slot.Finish();
  EXPECT_EQ(pool.Count(), 1);
  // The bar is taken again for a selection; the ended flash's fade-out must not reach it.
  SpriteRenderer* reused = pool.Get();
  ASSERT_EQ(reused, bars[0].get());
  reused->set_color(Color(1, 0.8f, 0.25f, 1));
  // This takes the clock to 1.45 s, well past the 0.9 s at which the flash would have ended by
  // itself.
  Advance(1.0f);
  EXPECT_EQ(reused->color(), Color(1, 0.8f, 0.25f, 1));
  EXPECT_TRUE(reused->gameObject().activeSelf());
  EXPECT_EQ(pool.Count(), 0);
}
