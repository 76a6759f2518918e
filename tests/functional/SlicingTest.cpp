/*
 * Tests the operations that cut a sequence down or look at its start, such as head, tail, take and
 * skip. A table checks the resulting elements, and counting sources check the cost: how often a
 * source is started, advanced and released. Slices do nothing until they are enumerated, and must
 * release their source when they finish, stop early or fail.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CountingSeq.h"
#include "functional/F.h"

using namespace melodeck::Functional;
using functional_test::Counted;
using functional_test::First;
using V = std::vector<int>;

namespace {

TEST(SlicingTest, NullLengthAndHead) {
  EXPECT_TRUE(Seq<int>{}.Null());
  auto endless = Counted::Endless();
  EXPECT_FALSE(endless.seq.Null());
  // One advance is enough to know that a sequence is not empty, and the source is released
  // straight afterwards.
  EXPECT_EQ(endless->advances, 1);
  EXPECT_EQ(endless->open(), 0);

  std::vector<int> list{4, 5, 6};
  EXPECT_EQ(FunctionalExtensions::Length(list), 3);
  Counted counted({4, 5, 6});
  EXPECT_EQ(counted.seq.Length(), 3);
  // Three elements take four advances, because the last one only reports the end.
  EXPECT_EQ(counted->advances, 4);

  // An empty sequence gives the type's default value instead of an error: 0 for int, null for a
  // pointer.
  EXPECT_EQ(Seq<int>{}.Head(), 0);
  EXPECT_EQ(Seq<int>{}.HeadOrDefault(), 0);
  EXPECT_EQ(Seq<std::string*>{}.Head(), nullptr);
  EXPECT_EQ((Seq<int>{7, 8}.Head()), 7);
  EXPECT_EQ((Seq<int>{7, 8}.HeadOrDefault()), 7);
  // The first staff that passes a test: staff 0 when none does.
  EXPECT_EQ(F::Range(4).Filter([](int) { return false; }).Head(), 0);
}

// One row of the table: a label for failure messages, a lazy slice and the elements it must give.
struct SliceCase {
  const char* name;
  Seq<int> seq;
  V expected;
};

TEST(SlicingTest, SlicesGiveTheirElements) {
  // With 1, 2, 5, 1 the test fails at 5 for good: TakeWhile does not resume at the final 1, and
  // SkipWhile lets it through.
  auto lessThan3 = [](int x) { return x < 3; };
  const SliceCase cases[] = {
      {"Tail []", Seq<int>{}.Tail(), {}},
      {"Tail [x]", Seq<int>{1}.Tail(), {}},
      {"Tail [a,b,c]", Seq<int>{1, 2, 3}.Tail(), {2, 3}},
      {"Take 5 of [1,2]", Seq<int>{1, 2}.Take(5), {1, 2}},
      {"Take 1", Seq<int>{1, 2}.Take(1), {1}},
      {"TakeWhile", Seq<int>{1, 2, 5, 1}.TakeWhile(lessThan3), {1, 2}},
      {"Skip 0", Seq<int>{1, 2, 3}.Skip(0), {1, 2, 3}},
      {"Skip -2", Seq<int>{1, 2, 3}.Skip(-2), {1, 2, 3}},
      {"Skip 2", Seq<int>{1, 2, 3}.Skip(2), {3}},
      {"Skip 5 of [1,2]", Seq<int>{1, 2}.Skip(5), {}},
      {"SkipWhile", Seq<int>{1, 2, 5, 1}.SkipWhile(lessThan3), {5, 1}},
      {"SkipWhile all", Seq<int>{1, 2}.SkipWhile(lessThan3), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.seq.ToList(), c.expected) << c.name;
    // The second pass must start over, so a slice may not keep its progress between enumerations.
    EXPECT_EQ(c.seq.ToList(), c.expected) << c.name << ", second enumeration";
  }
}

TEST(SlicingTest, TakeNeverReadsPastItsCount) {
  // Zero and negative counts must not advance the source at all.
  for (int count : {0, -1}) {
    Counted src({1, 2});
    EXPECT_TRUE(src.seq.Take(count).ToList().empty());
    EXPECT_EQ(src->advances, 0) << count;
    EXPECT_EQ(src->open(), 0);
  }
  auto endless = Counted::Endless();
  EXPECT_EQ(endless.seq.Take(3).ToList(), (V{1, 2, 3}));
  // Three advances and not four: the slice ends on its count without asking for another element.
  EXPECT_EQ(endless->advances, 3);
  EXPECT_EQ(endless->open(), 0);
}

TEST(SlicingTest, PredicatesAreCalledOncePerElementExamined) {
  int calls = 0;
  auto lessThan3 = [&](int x) {
    ++calls;
    return x < 3;
  };
  EXPECT_EQ((Seq<int>{1, 2, 5, 1}.TakeWhile(lessThan3).ToList()), (V{1, 2}));
  // 1 and 2 pass and 5 fails, which makes three calls; the final 1 is never tested.
  EXPECT_EQ(calls, 3);
  calls = 0;
  EXPECT_EQ((Seq<int>{1, 2, 5, 1}.SkipWhile(lessThan3).ToList()), (V{5, 1}));
  EXPECT_EQ(calls, 3);
}

TEST(SlicingTest, LazinessAndRelease) {
  Counted src({1, 2, 3});
  auto skip = src.seq.Skip(1);
  EXPECT_EQ(src->starts, 0);
  // Skipping drops 1 and gives 2, and stopping there must still release the source.
  EXPECT_EQ(First(skip, 1), V{2});
  EXPECT_EQ(src->open(), 0);

  Counted untouched({1});
  { auto never = untouched.seq.Tail().Take(1).TakeWhile([](int) { return true; }); }
  EXPECT_EQ(untouched->starts, 0);

  Counted forError({1, 2, 3});
  auto e = forError.seq.TakeWhile([](int x) -> bool {
                         if (x == 2) throw std::runtime_error("fun");
                         return true;
                       })
               .GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_THROW(e.MoveNext(), std::runtime_error);
  EXPECT_EQ(forError->open(), 0);
  // After the exception the enumerator is finished, so it reports the end and does not call the
  // predicate again.
  EXPECT_FALSE(e.MoveNext());

  // The second argument makes the source throw on that advance, here the first.
  Counted bad({1, 2}, 1);
  EXPECT_THROW((void)bad.seq.Head(), functional_test::SourceError);
  EXPECT_EQ(bad->open(), 0);
}

}  // namespace
