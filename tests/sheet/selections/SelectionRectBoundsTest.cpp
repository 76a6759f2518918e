/*
 * Checks how boxes merge into one rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sheet/selections/SelectionRectBounds.h"

using namespace melodeck;
using engine::Bounds;
using engine::Rect;

TEST(SelectionRectBoundsTest, TheRectangleSpansTheBoxesOrIsTheCursorsBoxWhenNoneWasAdded) {
  const Bounds cursor({10, -20, 0}, {4, 30, 0});
  SelectionRectBounds nothing;
  const Rect fallback = nothing.ToRect(cursor);
  EXPECT_EQ(fallback, Rect(8, -35, 4, 30));
  EXPECT_TRUE(std::isfinite(fallback.width) && std::isfinite(fallback.height));

  SelectionRectBounds two;
  two.Widen(Bounds({0, 0, 0}, {10, 10, 0}));
  two.Widen(Bounds({100, -50, 0}, {20, 4, 0}));
  // The boxes reach from x -5 to 110 and from y -52 to 5, hence width 115 and height 57.
  EXPECT_EQ(two.ToRect(cursor), Rect(-5, -52, 115, 57));
}
