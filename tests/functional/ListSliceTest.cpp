/*
 * Checks that a list slice is a live window on a caller's list, not a copy. The fixture owns a
 * six-element base and a view over part of it, and the tests act on one and look at the other.
 * Writes and removals go through to the base, while operations that would grow or clear the list
 * are refused.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "functional/F.h"
#include "functional/ListExtensions.h"
#include "functional/ListExtensionsForListSlice.h"
#include "functional/ListSlice.h"

using namespace melodeck::Functional;
using S = std::vector<std::string>;

namespace {

class ListSliceTest : public ::testing::Test {
 protected:
  // Must be declared before view, which is built from it and keeps referring to it.
  S base{"a", "b", "c", "d", "e", "f"};
  // The end index is exclusive: 2 to 5 covers c, d and e.
  ListSlice<std::string> view = ListExtensionsForListSlice::GetListSlice(base, 2, 5);
};

TEST_F(ListSliceTest, IsAShiftedViewOfItsRange) {
  EXPECT_EQ(view.Count(), 3);
  EXPECT_EQ(view[0], "c");
  EXPECT_EQ(view.IndexOf("e"), 2);
  EXPECT_EQ(view.IndexOf("a"), -1);
  EXPECT_FALSE(view.Contains("f"));
  EXPECT_FALSE(view.IsReadOnly());
  view[1] = "x";
  EXPECT_EQ(base[3], "x");
}

TEST_F(ListSliceTest, RemovingThroughTheViewRemovesFromTheBase) {
  // View index 0 is base index 2, so "c" goes and the view's end moves down with it; otherwise "f"
  // would slide into the range.
  view.RemoveAt(0);
  EXPECT_EQ(base, (S{"a", "b", "d", "e", "f"}));
  EXPECT_EQ(view.Count(), 2);
  EXPECT_EQ(view[0], "d");
  EXPECT_EQ(view[1], "e");
  // "a" is still in the base but lies outside the range, so it is neither found nor removed.
  EXPECT_FALSE(view.Remove("a"));
  EXPECT_EQ(base.size(), 5u);
  EXPECT_TRUE(view.Remove("e"));
  EXPECT_EQ(base, (S{"a", "b", "d", "f"}));
}

TEST_F(ListSliceTest, EnumerationSeesRemovalsAndWorksWithTheLibrary) {
  auto e = view.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), "c");
  view.RemoveAt(2);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_FALSE(e.MoveNext());  // shortened by the removal
  EXPECT_THROW(e.Reset(), NotSupportedException);

  EXPECT_EQ(FunctionalExtensions::Reverse(view).ToList(), (S{"d", "c"}));
  EXPECT_NE(Seq<std::string>(view).AsIndexedList(), nullptr);  // read in place
  EXPECT_EQ(ListExtensions::Last(view), "d");
  std::vector<int> numbers{4, 3, 2, 1};
  auto middle = ListExtensionsForListSlice::GetListSlice(numbers, 1, 3);
  // Only indexes 1 and 2 take part: 3, 2 becomes 2, 3 while the outer 4 and 1 stay put.
  ListExtensions::StableInsertionSort(middle, [](int a, int b) { return a - b; });
  EXPECT_EQ(numbers, (std::vector<int>{4, 2, 3, 1}));
}

TEST_F(ListSliceTest, EmptyViewAndUnsupportedOperations) {
  ListSlice<std::string> empty(base, 3, 3);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_TRUE(Seq<std::string>(empty).ToList().empty());
  EXPECT_THROW(view.Add("z"), NotImplementedException);
  EXPECT_THROW(view.Clear(), NotImplementedException);
  EXPECT_THROW(view.Insert(0, "z"), NotImplementedException);
  EXPECT_EQ(base.size(), 6u);
  // The helper has to grow the list, so the view's refusal reaches the caller.
  EXPECT_THROW(ListExtensions::InsertSorted(view, std::string("z"), [](auto&, auto&) { return -1; }),
               NotImplementedException);
}

TEST_F(ListSliceTest, CopyToAndBaseBounds) {
  S target(4);
  view.CopyTo(target, 1);
  EXPECT_EQ(target, (S{"", "c", "d", "e"}));
  S small(2);
  EXPECT_THROW(view.CopyTo(small, 0), std::out_of_range);
  EXPECT_EQ(small, (S{"c", "d"}));  // what fits was copied
  // Index 1 now maps to base[5], and index 2 to base[6], one past the six elements.
  view.Setup(base, 4, 6);
  EXPECT_EQ(view[1], "f");
  EXPECT_THROW((void)view[2], std::out_of_range);  // past the base list
}

}  // namespace
