/*
 * Checks a horizontally snapping scroll view through simulated mouse drags, direct calls and a row
 * of page dots. Build lays out the pages and records each page the pager reports; Drag plays a
 * timed swipe and waits for the view to settle, so a test can read the page right after it. Build
 * has to run first in every test, since the pager is null until then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Image.h"
#include "framework/ui/DotsController.h"
#include "framework/ui/ScrollRect_WithHorizontalSnapping.h"
#include "framework/ui/WidgetTestSupport.h"
#include "support/TestEnvironment.h"

using melodeck::ScrollRect_WithHorizontalSnapping;

namespace {

class PagerTest : public ::testing::Test {
 protected:
  // A 400 x 200 view at (100, 100) over `pages` pages side by side.
  void Build(int pages) {
    // The pager's content, mode and listener are all set before construction ends, so the listener
    // is in place for the report of page 0 that the first test expects.
    engine::Engine::Instance().BeginConstruction();
    auto& view = w.ui.Rect("view", 100, 100, 400, 200);
    view.gameObject().AddComponent<engine::Image>();
    // Three pages make the content 1200 wide in a view of 400, which leaves 800 to scroll. Page 1
    // therefore rests at 400 / 800 = 0.5, and page 2 at 1.
    auto& content = w.ui.Rect("content", 0, 0, 400.0f * static_cast<float>(pages), 200, &view);
    for (int i = 0; i < pages; ++i) w.ui.Rect("page", 400.0f * static_cast<float>(i), 0, 400, 200, &content);
    pager = view.gameObject().AddComponent<ScrollRect_WithHorizontalSnapping>();
    pager->content = &content;
    pager->vertical = false;
    pager->movementType = engine::ScrollRect::MovementType::Clamped;
    pager->ScreenChangedEvent.AddListener([this](int p) { screens.push_back(p); });
    engine::Engine::Instance().EndConstruction();
    w.ui.Step(3);
  }
  // Drags from x0 to x1 at y 200 over `seconds`, then releases.
  void Drag(float x0, float x1, float seconds) {
    w.ui.MoveMouse(x0, 200);
    w.ui.Press();
    // Sixty moves per second of drag, but at least one, so that a drag of no duration still
    // reaches x1. The last move has i equal to frames and lands on x1.
    const int frames = std::max(1, static_cast<int>(seconds * 60));
    for (int i = 1; i <= frames; ++i) w.ui.MoveMouse(x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(frames), 200);
    w.ui.Release();
    w.StepFor(0.3f);
  }

  widget_test::WidgetFixture w;
  ScrollRect_WithHorizontalSnapping* pager = nullptr;
  std::vector<int> screens;
};

TEST_F(PagerTest, StartsOnTheFirstPageAndComesToRestOnPages) {
  Build(3);
  EXPECT_EQ(screens, (std::vector<int>{0}));
  EXPECT_FLOAT_EQ(pager->horizontalNormalizedPosition(), 0.0f);

  Drag(300, 250, 2.0f);  // slow and short: back to the start page
  EXPECT_EQ(pager->CurrentPage(), 0);
  EXPECT_NEAR(pager->horizontalNormalizedPosition(), 0.0f, 1e-4f);

  Drag(300, 150, 1.0f);  // 150 pixels per second to the left: the next page
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_NEAR(pager->horizontalNormalizedPosition(), 0.5f, 1e-4f);

  // From page 1 at offset 400 the drag adds 340, about 740 in all, which is closer to page 2 at
  // 800.
  Drag(450, 110, 3.0f);  // slow but far: the nearest page
  EXPECT_EQ(pager->CurrentPage(), 2);
  EXPECT_NEAR(pager->horizontalNormalizedPosition(), 1.0f, 1e-4f);

  Drag(150, 300, 1.0f);  // a flick to the right: back one page
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_EQ(screens.back(), 1);
}

TEST_F(PagerTest, SwipeSpeedDecidesOnlyPastTheThreshold) {
  Build(3);
  // A swipe of 150 pixels in a second turns the page, one of 99 does not. Swipes beyond the first
  // or last page stay there. In the last case 50 pixels in no time at all count as fast, so page 1
  // goes to 0.
  struct Case {
    int page;
    float from, to, seconds;
    int expected;
  } cases[] = {{1, 0, 150, 1, 0}, {1, 0, -150, 1, 2}, {1, 0, 99, 1, 1}, {0, 0, 500, 1, 0}, {2, 0, -500, 1, 2}, {1, 0, 50, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(pager->GetChildIndexToSnap(c.page, c.from, c.to, 1.0f, 1.0f + c.seconds), c.expected);
  }
}

// A single page is as wide as the view, so the scroll range is zero and dividing an offset by it
// would give NaN.
TEST_F(PagerTest, OnePageNeverDividesByZero) {
  Build(1);
  pager->MoveToChild(0, 0.1f);
  w.StepFor(0.2f);
  EXPECT_FALSE(std::isnan(pager->horizontalNormalizedPosition()));
  EXPECT_EQ(pager->CurrentPage(), 0);
  Drag(300, 100, 0.5f);
  EXPECT_EQ(pager->CurrentPage(), 0);
  EXPECT_FALSE(std::isnan(pager->horizontalNormalizedPosition()));
}

TEST_F(PagerTest, DotsFollowThePagesAndMoveToThem) {
  Build(3);
  auto* dotsObject = engine::GameObject::Create("dots");
  auto* dots = dotsObject->AddComponent<melodeck::DotsController>();
  dots->scrollRectWithSnapping = pager;
  // One dot more than there are pages: the spare at index 3 must be switched off.
  for (int i = 0; i < 4; ++i) dots->dots.emplace_back(w.ui.Rect("dot", 0, 0, 10, 10).gameObject().AddComponent<engine::Image>());
  w.ui.Step();
  EXPECT_FALSE(dots->dots[3]->gameObject().activeSelf());
  dots->OnDotClicked(2);
  w.StepFor(0.2f);
  EXPECT_EQ(pager->CurrentPage(), 2);
  EXPECT_EQ(dots->dots[2]->color(), dots->focusedDotColor);
  EXPECT_EQ(dots->dots[0]->color(), dots->unfocusedDotColor);

  // Starts before the second controller exists, which gets three pages and no dots, so the message
  // must come from that shortage.
  testing_support::LogCapture log;
  auto* few = engine::GameObject::Create("few")->AddComponent<melodeck::DotsController>();
  few->scrollRectWithSnapping = pager;
  w.ui.Step();
  EXPECT_TRUE(log.Contains("Needs more dots!"));
}

}  // namespace
