/*
 * Compares the area and point queries of a cell grid with a plain walk over all items while items
 * are placed, moved and removed at random. Each change goes to the grid and to the item's own
 * placed, min and max together, so Expected can work out the right answer at any step from the
 * items alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "engine/math/CellGrid.h"

using namespace engine;

namespace {

struct Item {
  int id = 0;
  bool placed = false;
  Vector2 min, max;
  CellGridSlot gridSlot_;
};

// An item may cover several cells; insert reports false on a repeat, which catches one visited
// more than once.
std::set<int> Found(CellGrid<Item>& grid, Vector2 min, Vector2 max) {
  std::set<int> ids;
  grid.ForEachIn(min, max, [&](Item* item) { EXPECT_TRUE(ids.insert(item->id).second) << "visited twice: " << item->id; });
  return ids;
}

std::set<int> Expected(const std::vector<Item>& items, Vector2 min, Vector2 max) {
  std::set<int> ids;
  for (const Item& item : items) {
    // Edges count as overlapping: an item ending at x = 1 is found by an area starting at x = 1.
    if (item.placed && !(max.x < item.min.x || min.x > item.max.x || max.y < item.min.y || min.y > item.max.y)) ids.insert(item.id);
  }
  return ids;
}

}  // namespace

// Many items crowded into few cells (so cells outgrow their inline room and shrink again), moved
// and removed at random: every area and point query finds exactly the items a walk over all finds.
TEST(CellGrid, QueriesFindWhatAWalkOverAllItemsFinds) {
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> where(-5, 5), extent(0, 3);
  // Sized once and never grown, so the Item pointers the grid hands back stay valid.
  std::vector<Item> items(200);
  for (size_t i = 0; i < items.size(); ++i) items[i].id = static_cast<int>(i);
  CellGrid<Item> grid;
  grid.Reset(1.0f);
  for (int step = 0; step < 4000; ++step) {
    Item& item = items[random() % items.size()];
    // The item may not be placed at all, so Remove is also tried on absent ones, and Place below
    // on ones already in the grid.
    if (random() % 5 == 0) {
      grid.Remove(item);
      item.placed = false;
    } else {
      item.min = {where(random), where(random)};
      item.max = {item.min.x + extent(random), item.min.y + extent(random)};
      grid.Place(item, item.min, item.max);
      item.placed = true;
    }
    if (step % 50 != 0) continue;
    const Vector2 a{where(random), where(random)};
    const Vector2 b{a.x + extent(random) * 2, a.y + extent(random) * 2};
    ASSERT_EQ(Found(grid, a, b), Expected(items, a, b)) << "step " << step;
    std::set<int> atPoint;
    ASSERT_TRUE(grid.ForEachAt(a, [&](Item* hit) { atPoint.insert(hit->id); }));
    // A point is an area whose corners coincide, so the same walk serves.
    ASSERT_EQ(atPoint, Expected(items, a, a)) << "step " << step;
  }
  ASSERT_EQ(Found(grid, {-100, -100}, {100, 100}), Expected(items, {-100, -100}, {100, 100}));
}
