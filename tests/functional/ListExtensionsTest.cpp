/*
 * Checks the list and dictionary helpers: index wrapping, stable sorting and insertion,
 * comparison, removal, text output, shuffling and lazy enumeration. Scripted random numbers make a
 * shuffle predictable, and tagged items with equal keys reveal whether a sort keeps their order.
 * Many cases pin down the edges, such as empty lists, null pointers and bad indexes, including
 * what state a list is left in after a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "functional/DictionaryExtensions.h"
#include "functional/FuncComparer.h"
#include "functional/ListExtensions.h"
#include "functional/RandomSource.h"

using namespace melodeck::Functional;
using V = std::vector<int>;
using LE = ListExtensions;

namespace {

// Returns scripted integers; Value() is unused here.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> ints) : ints_(std::move(ints)) {}
  // Ignores the bounds it is given and returns the next scripted number. A call beyond the end of
  // the script throws from at(), so too many draws fail the test.
  int Range(int, int) override { return ints_.at(next_++); }
  float Value() override { return 0.0f; }

 private:
  std::vector<int> ints_;
  size_t next_ = 0;
};

TEST(ListExtensionsTest, WrapIndexWrapsNegativeIndexesOnce) {
  const V five{0, 1, 2, 3, 4}, empty;
  // The results match adding the length once to a negative index and then taking the remainder,
  // which keeps its sign in C++. So -6 becomes -1 and stays negative, while -10 becomes -5 and
  // then 0.
  const std::pair<int, int> cases[] = {{-1, 4}, {5, 0}, {7, 2}, {-5, 0}, {-6, -1}, {-10, 0}, {0, 0}, {4, 4}};
  for (auto [index, expected] : cases) EXPECT_EQ(LE::WrapIndex(five, index), expected) << index;
  // An empty list has no length to wrap by, so the index comes back unchanged.
  EXPECT_EQ(LE::WrapIndex(empty, 3), 3);
  EXPECT_EQ(LE::WrapIndex(empty, -1), -1);
}

TEST(ListExtensionsTest, LastRemoveLastAndSwapRaiseOutOfRangeOnBadIndexes) {
  V list{1, 2, 3};
  EXPECT_EQ(LE::Last(list), 3);
  LE::RemoveLast(list);
  EXPECT_EQ(list, (V{1, 2}));
  LE::Swap(list, 0, 1);
  EXPECT_EQ(list, (V{2, 1}));
  EXPECT_THROW(LE::Swap(list, 0, 2), std::out_of_range);
  // The failed swap must not have touched the valid position.
  EXPECT_EQ(list, (V{2, 1}));
  V empty;
  EXPECT_THROW((void)LE::Last(empty), std::out_of_range);
  EXPECT_THROW(LE::RemoveLast(empty), std::out_of_range);
  EXPECT_THROW((void)LE::ChooseRandom(empty), std::out_of_range);
}

TEST(ListExtensionsTest, StableInsertionSort) {
  struct Item {
    int key;
    char tag;
    bool operator==(const Item&) const = default;
  };
  auto byKey = [](const Item& a, const Item& b) { return a.key - b.key; };
  std::vector<Item> items{{3, 'a'}, {1, 'b'}, {3, 'c'}, {1, 'd'}, {2, 'e'}};
  LE::StableInsertionSort(items, byKey);
  EXPECT_EQ(items, (std::vector<Item>{{1, 'b'}, {1, 'd'}, {2, 'e'}, {3, 'a'}, {3, 'c'}}));

  V partial{5, 4, 3, 2};
  // The count of 2 limits the sort to the first two elements, so 3 and 2 stay where they are.
  LE::StableInsertionSort(partial, [](int a, int b) { return a - b; }, 2);
  EXPECT_EQ(partial, (V{4, 5, 3, 2}));
  V empty, one{1};
  LE::StableInsertionSort(empty, [](int a, int b) { return a - b; });
  LE::StableInsertionSort(one, [](int a, int b) { return a - b; });
  EXPECT_EQ(one, V{1});

  V tooLong{2, 1};
  // The count of 3 is larger than the list. The first two elements are sorted before the third is
  // reached and the error is raised.
  EXPECT_THROW(LE::StableInsertionSort(tooLong, [](int a, int b) { return a - b; }, 3), std::out_of_range);
  EXPECT_EQ(tooLong, (V{1, 2}));  // sorted up to the failure
}

TEST(ListExtensionsTest, StableSortKeepsTheOrderOfEqualElements) {
  std::vector<std::pair<int, char>> items{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}};
  FuncComparer<std::pair<int, char>> byFirst(
      [](const std::pair<int, char>& x, const std::pair<int, char>& y) { return x.first - y.first; });
  LE::StableSort(items, byFirst);
  // Within equal keys b stays before d and a before c, as in the input.
  EXPECT_EQ(items, (std::vector<std::pair<int, char>>{{0, 'e'}, {1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}}));
}

TEST(ListExtensionsTest, InsertSortedGoesAfterEqualElements) {
  auto natural = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
  V empty;
  EXPECT_EQ(LE::InsertSorted(empty, 5, natural), 0);
  EXPECT_EQ(empty, V{5});
  V list{1, 2, 2, 3};
  // The new 2 goes behind the ones at indexes 1 and 2, so its index is 3.
  EXPECT_EQ(LE::InsertSorted(list, 2, natural), 3);
  EXPECT_EQ(list, (V{1, 2, 2, 2, 3}));
  EXPECT_EQ(LE::InsertSorted(list, 9, natural), 5);
  EXPECT_EQ(LE::Last(list), 9);
}

TEST(ListExtensionsTest, SequenceEqualsAndIsSorted) {
  const V empty, a{1, 2}, b{1, 2, 3};
  // A null list counts as empty, on either side or both, but does not equal a list with elements.
  EXPECT_TRUE(LE::SequenceEquals<V>(nullptr, &empty));
  EXPECT_TRUE(LE::SequenceEquals<V>(&empty, nullptr));
  EXPECT_TRUE(LE::SequenceEquals<V>(nullptr, nullptr));
  EXPECT_FALSE(LE::SequenceEquals<V>(&a, nullptr));
  EXPECT_FALSE(LE::SequenceEquals(a, b));
  EXPECT_TRUE(LE::SequenceEquals(a, V{1, 2}));
  EXPECT_FALSE(LE::SequenceEquals(a, V{1, 3}));

  EXPECT_TRUE(LE::IsSorted(V{}));
  EXPECT_TRUE(LE::IsSorted(V{7}));
  EXPECT_TRUE(LE::IsSorted(V{1, 1, 2}));
  EXPECT_FALSE(LE::IsSorted(V{2, 1}));
}

TEST(ListExtensionsTest, RemovalAndIdentity) {
  V list{1, 2, 1};
  EXPECT_TRUE(LE::RemoveLastOccurrenceOf(list, 1));
  // Removing the first 1 instead would have left 2, 1.
  EXPECT_EQ(list, (V{1, 2}));
  EXPECT_FALSE(LE::RemoveLastOccurrenceOf(list, 7));
  EXPECT_EQ(list, (V{1, 2}));

  auto x = std::make_shared<std::string>("x"), same = std::make_shared<std::string>("x");
  std::vector<std::shared_ptr<std::string>> objects{x};
  EXPECT_TRUE(LE::ContainsByReference(objects, x));
  EXPECT_FALSE(LE::ContainsByReference(objects, same));  // equal but distinct
}

TEST(ListExtensionsTest, ToStringAllElements) {
  EXPECT_EQ(LE::ToStringAllElements(V{}), "");
  EXPECT_EQ(LE::ToStringAllElements(V{1, 2, 3}), "1, 2, 3");
  EXPECT_EQ(LE::ToStringAllElements(std::vector<float>{1.5f, 2.0f}, "|"), "1.5|2");
  EXPECT_EQ(LE::ToStringAllElements(V{1, 2}, "-", [](int x) { return std::string(static_cast<size_t>(x), '*'); }), "*-**");
  struct Named {
    std::string ToString() const { return "named"; }
  };
  Named n;
  std::vector<const Named*> pointers{&n, nullptr};
  // A null element raises an error rather than being skipped or printed as empty text.
  EXPECT_THROW((void)LE::ToStringAllElements(pointers), NullReferenceException);
  pointers.pop_back();
  EXPECT_EQ(LE::ToStringAllElements(pointers), "named");
}

TEST(ListExtensionsTest, ShuffleIsFisherYatesFromTheEnd) {
  V list{0, 1, 2, 3};
  ScriptedRandom random({0, 0, 0});  // k for n = 4, 3, 2
  LE::Shuffle(list, random);
  // n=4,k=0: swap 0<->3 -> 3 1 2 0; n=3,k=0: swap 0<->2 -> 2 1 3 0; n=2,k=0: swap 0<->1 -> 1 2 3 0
  EXPECT_EQ(list, (V{1, 2, 3, 0}));
  // The default random source gives no fixed order, so sorting the result only checks that no
  // element was lost or repeated.
  V shuffled{1, 2, 3, 4, 5};
  LE::Shuffle(shuffled);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, (V{1, 2, 3, 4, 5}));

  ScriptedRandom pick({2});
  // The scripted 2 is used as the index, which picks the last of the three.
  EXPECT_EQ(LE::ChooseRandom(V{7, 8, 9}, pick), 9);
}

TEST(ListExtensionsTest, EnumerateReadsTheCountOnceAndElementsWhenReached) {
  V list{5, 6};
  auto pairs = LE::Enumerate(list);
  // Changed after Enumerate but before the first read, so the pair holds 7. Pairs are the element
  // first, then its index.
  list[1] = 7;
  EXPECT_EQ(pairs.ToList(), (std::vector<std::pair<int, int>>{{5, 0}, {7, 1}}));
  auto e = pairs.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  list.push_back(8);  // not seen: the count was read at the first step
  ASSERT_TRUE(e.MoveNext());
  EXPECT_FALSE(e.MoveNext());
  EXPECT_THROW(e.Reset(), NotSupportedException);

  auto shrinking = LE::Enumerate(list).GetEnumerator();
  ASSERT_TRUE(shrinking.MoveNext());
  // The count of 3 was read at the first step, so the enumerator still expects index 1, which no
  // longer exists.
  list.resize(1);
  EXPECT_THROW(shrinking.MoveNext(), std::out_of_range);
}

TEST(ListExtensionsTest, GetOrNull) {
  auto value = std::make_shared<int>(1);
  std::map<std::string, std::shared_ptr<int>> dict{{"a", value}, {"b", nullptr}};
  EXPECT_EQ(DictionaryExtensions::GetOrNull(dict, std::string("a")), value);
  // A key stored with a null value and a key that is absent give the same answer, so callers
  // cannot tell them apart.
  EXPECT_EQ(DictionaryExtensions::GetOrNull(dict, std::string("b")), nullptr);
  EXPECT_EQ(DictionaryExtensions::GetOrNull(dict, std::string("zz")), nullptr);
}

}  // namespace
