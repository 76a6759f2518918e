/*
 * Checks the rectangles that layout groups, a size fitter and a grid give their children. A test
 * sets up sizes through `Sized` or cell settings, runs a frame so that layout is applied, and
 * reads the result through `Box` in screen space. As y grows upwards while rows stack downwards,
 * expected positions are worked out by subtracting from the top edge. The initial 1 by 1 size of
 * most children is a placeholder that the group overwrites.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// A value of -1 leaves that property unset, whereas 0 is a real value. The element is returned so
// that a caller can adjust it further, as the ignored child does.
LayoutElement* Sized(RectTransform& r, float minW, float prefW, float flexW, float minH, float prefH, float flexH) {
  auto* e = r.gameObject().AddComponent<LayoutElement>();
  e->minWidthValue = minW;
  e->preferredWidthValue = prefW;
  e->flexibleWidthValue = flexW;
  e->minHeightValue = minH;
  e->preferredHeightValue = prefH;
  e->flexibleHeightValue = flexH;
  return e;
}

// Screen-space lower-left corner and size of a rectangle.
std::pair<Vector2, Vector2> Box(const RectTransform& r) {
  // Corner 0 is the lower left and corner 2 the upper right, so their difference is the size. This
  // holds for rectangles that are not rotated, as in these tests.
  auto c = r.GetWorldCorners();
  return {Vector2(c[0].x, c[0].y), Vector2(c[2].x - c[0].x, c[2].y - c[0].y)};
}

TEST(LayoutTest, VerticalGroupStacksChildrenFromTheTopWithPaddingAndSpacing) {
  UIFixture ui;
  auto& column = ui.Rect("column", 100, 100, 200, 300);
  auto* group = column.gameObject().AddComponent<VerticalLayoutGroup>();
  group->padding = {16, 16, 16, 16};
  group->spacing = 8;
  group->childForceExpandHeight = false;
  auto& a = ui.Rect("a", 0, 0, 1, 1, &column);
  auto& b = ui.Rect("b", 0, 0, 1, 1, &column);
  auto& hidden = ui.Rect("hidden", 0, 0, 1, 1, &column);
  auto& ignored = ui.Rect("ignored", 5, 5, 7, 7, &column);
  Sized(a, -1, -1, -1, 40, 40, -1);
  Sized(b, -1, -1, -1, 20, 60, -1);
  // An inactive child takes neither height nor spacing: the expected totals contain one gap of 8,
  // between the two visible rows.
  hidden.gameObject().SetActive(false);
  Sized(ignored, -1, -1, -1, 99, 99, -1)->ignoreLayoutValue = true;
  ui.Step();
  // The column's top edge is at 100 + 300 = 400. The first row's lower edge is at 400 - 16 - 40 =
  // 344, and the width is 200 less two paddings of 16, which is 168. The preferred total of 140
  // fits in 300, so both rows get their preferred height.
  EXPECT_EQ(Box(a).first, Vector2(116, 400 - 16 - 40));
  EXPECT_EQ(Box(a).second, Vector2(168, 40));
  EXPECT_EQ(Box(b).first, Vector2(116, 400 - 16 - 40 - 8 - 60));
  EXPECT_EQ(Box(ignored).second, Vector2(7, 7)) << "an ignored child keeps its own rectangle";
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(column), 16 + 40 + 8 + 60 + 16);
  EXPECT_FLOAT_EQ(LayoutUtility::GetMinHeight(column), 16 + 40 + 8 + 20 + 16);
}

TEST(LayoutTest, HorizontalGroupSharesSurplusByFlexibleWidthAndShrinksTowardsMinimum) {
  UIFixture ui;
  auto& row = ui.Rect("row", 0, 0, 300, 40);
  auto* group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  group->childForceExpandWidth = false;
  auto& fixed = ui.Rect("fixed", 0, 0, 1, 1, &row);
  auto& grow = ui.Rect("grow", 0, 0, 1, 1, &row);
  Sized(fixed, 50, 100, 0, -1, -1, -1);
  Sized(grow, 50, 100, 1, -1, -1, -1);
  ui.Step();
  // Preferred widths add up to 200 of 300. The surplus of 100 goes to the child with flexible
  // width 1, making it 200, while the one with 0 stays at 100.
  EXPECT_FLOAT_EQ(Box(fixed).second.x, 100);
  EXPECT_FLOAT_EQ(Box(grow).second.x, 200);
  EXPECT_FLOAT_EQ(Box(grow).first.x, 100);
  row.set_sizeDelta({150, 40});  // between the total minimum (100) and preferred (200)
  ui.Step();
  // Half of the way from minimum 100 to preferred 200 is available: (150 - 100) / (200 - 100) =
  // 0.5. Both children get 50 + 0.5 * 50 = 75, and flexible width plays no part without a surplus.
  EXPECT_FLOAT_EQ(Box(fixed).second.x, 75);
  EXPECT_FLOAT_EQ(Box(grow).second.x, 75);
}

TEST(LayoutTest, ContentSizeFitterTakesThePreferredSizeOfItsGroup) {
  UIFixture ui;
  auto& content = ui.Rect("content", 0, 0, 200, 10);
  content.set_anchorMin({0, 1});
  content.set_anchorMax({1, 1});
  content.set_pivot({0.5f, 1});
  // With stretched anchors the size delta is relative to the parent, so 0 makes the content
  // exactly as wide as the 1280 canvas. The fitter then supplies the height, 200 * 40 = 8000,
  // which extends downwards from the top pivot.
  content.set_sizeDelta({0, 0});
  content.set_anchoredPosition({0, 0});
  auto* group = content.gameObject().AddComponent<VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 200; ++i) Sized(ui.Rect("row" + std::to_string(i), 0, 0, 1, 1, &content), -1, -1, -1, -1, 40, -1);
  ui.Step();
  EXPECT_FLOAT_EQ(content.rectSize().y, 8000);
  EXPECT_FLOAT_EQ(content.rectSize().x, 1280);
  auto& last = dynamic_cast<RectTransform&>(content.GetChild(199));
  EXPECT_FLOAT_EQ(Box(last).first.y, 800 - 8000);
}

TEST(LayoutTest, GridFillsRowsFromTheStartCorner) {
  UIFixture ui;
  auto& grid = ui.Rect("grid", 0, 0, 100, 100);
  auto* g = grid.gameObject().AddComponent<GridLayoutGroup>();
  g->cellSize = {30, 20};
  g->spacing = {5, 5};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&ui.Rect("c" + std::to_string(i), 0, 0, 1, 1, &grid));
  ui.Step();
  // Cells advance by 35 across and 25 down, size plus spacing. The third starts at x = 2 * 35 =
  // 70; the fourth wraps to the second row, with its lower edge at 100 - 20 - 5 - 20 = 55.
  EXPECT_EQ(Box(*cells[0]).first, Vector2(0, 80));
  EXPECT_EQ(Box(*cells[2]).first, Vector2(70, 80));
  EXPECT_EQ(Box(*cells[3]).first, Vector2(0, 55));
  EXPECT_EQ(Box(*cells[4]).second, Vector2(30, 20));
  // Three columns need 3 * 30 + 2 * 5 = 100. Five cells fill two rows, the second partly, so the
  // height is 2 * 20 + 5 = 45.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(grid), 100);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(grid), 45);
}

}  // namespace
