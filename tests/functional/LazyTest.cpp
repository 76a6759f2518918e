/*
 * Checks that chains of lazy operations behave the same as typed objects and as plain sequences.
 * Counting sources record each enumeration, which shows that building or converting a chain starts
 * nothing and that leaving a loop early still releases the source. Address comparisons show that
 * list elements are read in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CountingSeq.h"
#include "functional/F.h"

using namespace melodeck::Functional;
using functional_test::Counted;
using V = std::vector<int>;

namespace {

// Typed chains and their type-erased form behave alike and outlive the objects they came from.
TEST(LazyTest, TypedChainsConvertToSequencesThatOwnTheirArguments) {
  Counted src({1, 2, 3, 4});
  Seq<int> stored;
  {
    auto chain = src.seq.Map([](int x) { return x * 10; }).Filter([](int x) { return x != 20; });
    EXPECT_EQ(chain.ToList(), (V{10, 30, 40}));
    stored = chain;
  }
  EXPECT_EQ(stored.ToList(), (V{10, 30, 40}));
  EXPECT_EQ(stored.Map([](int x) { return x + 1; }).ToList(), (V{11, 31, 41}));
  // One start for each of the three ToList calls; storing the chain added none.
  EXPECT_EQ(src->starts, 3);
  EXPECT_EQ(src->open(), 0);

  auto owned = std::make_unique<int>(5);
  // The lambda owns a unique_ptr and cannot be copied, so the chain has to be moved into the
  // sequence.
  auto moveOnly = F::Range(2).Map([p = std::move(owned)](int x) { return x + *p; });
  const Seq<int> erased = std::move(moveOnly);
  EXPECT_EQ(erased.ToList(), (V{5, 6}));
}

TEST(LazyTest, RangeForOverATypedChainReleasesOnEarlyExit) {
  Counted src({1, 2, 3});
  int sum = 0;
  for (int x : src.seq.Map([](int x) { return x * 2; })) {
    sum += x;
    if (x == 4) break;
  }
  // The loop adds 2 and 4 and leaves before the third element.
  EXPECT_EQ(sum, 6);
  EXPECT_EQ(src->starts, 1);
  EXPECT_EQ(src->open(), 0);

  std::vector<std::tuple<int, char>> pairs;
  // The zip ends with the shorter side, so the 2 from the range has no partner and is dropped.
  for (const auto& [n, c] : F::Range(3).Zip(std::vector<char>{'a', 'b'})) pairs.emplace_back(n, c);
  EXPECT_EQ(pairs, (std::vector<std::tuple<int, char>>{{0, 'a'}, {1, 'b'}}));
}

TEST(LazyTest, ListsStayReadInPlaceThroughTypedChains) {
  std::vector<int> list{3, 1, 2};
  auto reversed = FunctionalExtensions::Reverse(list);
  EXPECT_EQ(FunctionalExtensions::Take(list, 2).AsIndexedList(), nullptr);  // only lists themselves
  auto e = reversed.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  // The same address as the list's own element proves that nothing was copied, which is also why
  // the 9 written below shows up last.
  EXPECT_EQ(&e.Current(), &list[2]);
  list[0] = 9;
  EXPECT_EQ(reversed.ToList(), (V{2, 1, 9}));
}

}  // namespace
