/*
 * Checks the operations that reduce a sequence to one value, and the scans that give each
 * intermediate value. Call counters show how often a callback runs, and counting sources show
 * whether each enumeration is released after an early stop or an exception. Empty input is covered
 * throughout, because most of these operations return a default value there instead of throwing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "CountingSeq.h"
#include "functional/F.h"

using namespace melodeck::Functional;
using functional_test::Counted;
using functional_test::First;
using V = std::vector<int>;

namespace {

TEST(FoldsTest, AllAndAnyStopAtTheDecidingElement) {
  EXPECT_TRUE(Seq<int>{}.All([](int) { return false; }));
  EXPECT_FALSE(Seq<int>{}.Any([](int) { return true; }));
  int calls = 0;
  // The comma expression counts the call and then returns the test. 5 is greater than 4, so the 7
  // is never looked at.
  EXPECT_TRUE((Seq<int>{1, 5, 7}.Any([&](int x) { return ++calls, x > 4; })));
  EXPECT_EQ(calls, 2);
  calls = 0;
  EXPECT_FALSE((Seq<int>{1, 5, 7}.All([&](int x) { return ++calls, x < 4; })));
  EXPECT_EQ(calls, 2);
  auto endless = Counted::Endless();
  EXPECT_TRUE(endless.seq.Any([](int x) { return x == 3; }));
  EXPECT_EQ(endless->open(), 0);
}

TEST(FoldsTest, FoldsFromTheLeft) {
  // The accumulator goes 0, 1, 12, 123, so a wrong order of elements would change the digits.
  EXPECT_EQ((Seq<int>{1, 2, 3}.Fold([](int a, int x) { return a * 10 + x; }, 0)), 123);
  int calls = 0;
  EXPECT_EQ(Seq<int>{}.Fold([&](int a, int) { return ++calls, a; }, 42), 42);
  // Folds as (1 - 2) - 3 = -4; grouping from the right would give 2.
  EXPECT_EQ((Seq<int>{1, 2, 3}.Fold1([](int a, int x) { return a - x; })), -4);
  EXPECT_EQ(Seq<int>{5}.Fold1([&](int a, int) { return ++calls, a; }), 5);
  EXPECT_EQ(Seq<int>{}.Fold1([&](int a, int) { return ++calls, a; }), 0);
  EXPECT_EQ(calls, 0);
}

TEST(FoldsTest, ScansGiveEachAccumulator) {
  auto add = [](int a, int x) { return a + x; };
  auto scan = Seq<int>{1, 2, 3}.Scan(add, 10);
  EXPECT_EQ(scan.ToList(), (V{10, 11, 13, 16}));
  // Reading the scan again starts over from the seed; no accumulator is left from the first pass.
  EXPECT_EQ(scan.ToList(), (V{10, 11, 13, 16}));
  EXPECT_EQ(Seq<int>{}.Scan(add, 10).ToList(), V{10});
  EXPECT_EQ((Seq<int>{1, 2, 3}.Scan1(add).ToList()), (V{1, 3, 6}));
  EXPECT_EQ(Seq<int>{5}.Scan1(add).ToList(), V{5});
  EXPECT_EQ(Seq<int>{}.Scan1(add).ToList(), V{0});  // one default value

  Counted src({1, 2});
  EXPECT_EQ(First(src.seq.Scan(add, 0), 1), V{0});
  EXPECT_EQ(src->starts, 0);  // the first element touches no source
  EXPECT_EQ(First(src.seq.Scan(add, 0), 2), (V{0, 1}));
  EXPECT_EQ(src->open(), 0);
  EXPECT_EQ(First(src.seq.Scan1(add), 1), V{1});
  EXPECT_EQ(src->open(), 0);
}

TEST(FoldsTest, SumsInTheElementTypesArithmetic) {
  // A float cannot hold 100000001, so the 1 is rounded away and the sum is 0. Adding up in double
  // would give 1.
  EXPECT_EQ((Seq<float>{100000000.0f, 1.0f, -100000000.0f}.Sum()), 0.0f);
  EXPECT_EQ(Seq<int>{}.Sum(), 0);
  EXPECT_EQ((Seq<int64_t>{int64_t{1} << 40, 1}.Sum()), (int64_t{1} << 40) + 1);
  EXPECT_EQ((Seq<int>{2147483647, 1}.Sum()), -2147483647 - 1);  // wraps, no undefined overflow
  EXPECT_EQ((Seq<int>{1, 2, 3}.Sum([](int x) { return x * 2; })), 12);
  EXPECT_FLOAT_EQ((Seq<int>{1, 2}.Sum([](int x) { return x * 0.5f; })), 1.5f);
}

TEST(FoldsTest, MaxAndMinKeepTheFirstOfEqualElements) {
  // a and b hold equal values in separate objects, so comparing the pointers afterwards shows
  // which of the two was kept.
  auto a = std::make_shared<int>(7), b = std::make_shared<int>(7), c = std::make_shared<int>(3);
  struct Boxed {
    std::shared_ptr<int> p;
    auto operator<=>(const Boxed& o) const { return *p <=> *o.p; }
    bool operator==(const Boxed& o) const { return *p == *o.p; }
  };
  EXPECT_EQ((Seq<Boxed>{{c}, {a}, {b}}.Max().p), a);
  EXPECT_EQ((Seq<Boxed>{{a}, {c}, {std::make_shared<int>(3)}}.Min().p), c);
  EXPECT_EQ(Seq<int>{}.Max(), 0);
  EXPECT_EQ(Seq<int>{}.Min(), 0);

  int calls = 0;
  auto abs = [&](int x) { return ++calls, std::abs(x); };
  // -3 and 3 both have the key 3 and the first one stays. Three calls for three elements mean that
  // each key is computed once.
  EXPECT_EQ((Seq<int>{-3, 2, 3}.MaxBy(abs)), -3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ((Seq<int>{2, -1, 1}.MinBy(abs)), -1);
}

TEST(FoldsTest, ToListCopies) {
  std::vector<int> list{1, 2};
  auto copy = FunctionalExtensions::ToList(list);
  copy.push_back(3);
  EXPECT_EQ(list, (V{1, 2}));
  EXPECT_TRUE(Seq<int>{}.ToList().empty());
}

TEST(FoldsTest, ErrorsReleaseTheSource) {
  // The source throws at its second advance, so the sum fails with an enumeration still open.
  Counted bad({1, 2, 3}, 2);
  EXPECT_THROW((void)bad.seq.Sum(), functional_test::SourceError);
  EXPECT_EQ(bad->open(), 0);
  Counted src({1, 2, 3});
  EXPECT_THROW((void)src.seq.Fold([](int, int x) -> int { throw std::runtime_error("fun"); }, 0), std::runtime_error);
  EXPECT_EQ(src->open(), 0);
}

}  // namespace
