/*
 * Checks the transforms that turn one sequence into another: mapping, filtering, joining, cycling
 * and reversing. The counting tests wrap a source in Counted, whose shared counts tell how often
 * it was started, advanced and left open, so laziness and release are checked as well as results.
 * First takes a few elements and stops early, while ToList reads to the end. Elsewhere a counter
 * inside the function given to the transform shows how many elements it was called for.
 */
#include <gtest/gtest.h>

#include <list>
#include <set>
#include <stdexcept>
#include <vector>

#include "CountingSeq.h"
#include "functional/F.h"

using namespace melodeck::Functional;
using functional_test::Counted;
using functional_test::First;
using V = std::vector<int>;

namespace {

TEST(TransformsTest, MapCallsItsFunctionPerElementPerEnumeration) {
  int calls = 0;
  auto twice = [&](int x) {
    ++calls;
    return x * 2;
  };
  Counted empty({});
  EXPECT_TRUE(empty.seq.Map(twice).ToList().empty());
  EXPECT_EQ(calls, 0);

  Counted src({1, 2, 3});
  auto m = src.seq.Map(twice);
  EXPECT_EQ(src->starts, 0);  // making it touches nothing
  EXPECT_EQ(m.ToList(), (V{2, 4, 6}));
  // A second ToList runs the source and the function again, as nothing is cached: 3 + 3 = 6 calls
  // and two starts.
  EXPECT_EQ(m.ToList(), (V{2, 4, 6}));
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(src->starts, 2);
  EXPECT_EQ(src->open(), 0);
}

TEST(TransformsTest, FilterExaminesOnlyWhatItMust) {
  int calls = 0;
  auto even = [&](int x) {
    ++calls;
    return x % 2 == 0;
  };
  auto f = F::RangeInclusive(1, 6).Filter(even);
  EXPECT_EQ(f.ToList(), (V{2, 4, 6}));
  EXPECT_EQ(calls, 6);
  calls = 0;
  EXPECT_EQ(f.Head(), 2);
  // Head stops at the first match: 1 is refused, 2 is taken, and 3 to 6 are not examined.
  EXPECT_EQ(calls, 2);
  calls = 0;
  // The predicate counts and then refuses each element, since a count from 1 up is not below 0;
  // all of 0 to 4 must still be examined.
  EXPECT_TRUE(F::Range(5).Filter([&](int) { return ++calls < 0; }).ToList().empty());
  EXPECT_EQ(calls, 5);
}

TEST(TransformsTest, ListSourcesAreReadAsTheyAreAtEachEnumeration) {
  std::vector<int> list{1, 2, 3, 4};
  auto evens = FunctionalExtensions::Filter(list, [](int x) { return x % 2 == 0; });
  EXPECT_EQ(evens.ToList(), (V{2, 4}));
  // The push may move the vector's storage, so the sequence must go back to the vector at each
  // enumeration and not hold on to old iterators. Changing 1 to 0 makes the first element even, so
  // it joins the result beside the new 6.
  list.push_back(6);
  list[0] = 0;
  EXPECT_EQ(evens.ToList(), (V{0, 2, 4, 6}));

  // Other containers and owned temporaries serve as sources too.
  std::set<int> set{3, 1, 2};
  EXPECT_EQ(FunctionalExtensions::Map(set, [](int x) { return x * 10; }).ToList(), (V{10, 20, 30}));
  EXPECT_EQ(FunctionalExtensions::Map(std::list<int>{1, 2}, [](int x) { return x + 1; }).ToList(), (V{2, 3}));
}

TEST(TransformsTest, AppendTouchesTheSecondOnlyAfterTheFirst) {
  Counted a({1, 2}), b({3});
  // Both elements come from a, and stopping there means a is never asked for its end, so b must
  // not be started.
  EXPECT_EQ(First(a.seq.Append(b.seq), 2), (V{1, 2}));
  EXPECT_EQ(b->starts, 0);
  EXPECT_EQ(a->open(), 0);
  EXPECT_EQ(a.seq.Append(b.seq).ToList(), (V{1, 2, 3}));
  EXPECT_EQ(b->open(), 0);

  EXPECT_EQ(Seq<int>{}.Append(7, 8).ToList(), (V{7, 8}));
  EXPECT_EQ(Seq<int>{1}.Append(std::vector<int>{}).ToList(), V{1});
  std::vector<int> items{5};
  auto appended = Seq<int>{1}.Append(items);
  items[0] = 6;  // elements are read when reached
  EXPECT_EQ(appended.ToList(), (V{1, 6}));
}

TEST(TransformsTest, ConcatAndConcatMapOnASequence) {
  EXPECT_EQ((Seq<int>{1, 2}.Concat().ToList()), (V{1, 2}));
  EXPECT_EQ(Seq<int>{1}.Concat(Seq<int>{}, Seq<int>{2, 3}).ToList(), (V{1, 2, 3}));
  std::vector<Seq<int>> others{Seq<int>{4}};
  EXPECT_EQ(Seq<int>{1}.Concat(others).ToList(), (V{1, 4}));

  int calls = 0;
  auto m = Seq<int>{1}.ConcatMap(
      [&](int x) {
        ++calls;
        return x * 3;
      },
      Seq<int>{2});
  // Building the sequence must not call the function; the two calls come from ToList, one for each
  // source's element.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(m.ToList(), (V{3, 6}));
  EXPECT_EQ(calls, 2);
}

TEST(TransformsTest, CycleWithACount) {
  Counted src({1, 2});
  EXPECT_EQ(src.seq.Cycle(3).ToList(), (V{1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(src->starts, 3);
  EXPECT_EQ(src->open(), 0);
  EXPECT_TRUE(src.seq.Cycle(0).ToList().empty());
  EXPECT_TRUE(src.seq.Cycle(-1).ToList().empty());
  Counted empty({});
  EXPECT_TRUE(empty.seq.Cycle(3).ToList().empty());
  // A counted cycle does not give up on an empty source: it starts it for each of the 3 rounds.
  // The endless cycle in the next test has to stop after one empty round, or it would spin
  // forever.
  EXPECT_EQ(empty->starts, 3);
}

TEST(TransformsTest, EndlessCycleRestartsTheSourceAndEndsOnAnEmptyOne) {
  Counted src({1, 2});
  EXPECT_EQ(First(src.seq.Cycle(), 5), (V{1, 2, 1, 2, 1}));
  // Five elements take the rounds 1 2, 1 2 and 1, so the third start is left half read and must
  // still be closed.
  EXPECT_EQ(src->starts, 3);
  EXPECT_EQ(src->open(), 0);

  Counted empty({});
  EXPECT_TRUE(empty.seq.Cycle().ToList().empty());
  EXPECT_EQ(empty->starts, 1);
}

TEST(TransformsTest, ReverseReadsListsInPlaceAndCopiesOtherSources) {
  std::vector<int> list{1, 2, 3};
  auto r = FunctionalExtensions::Reverse(list);
  EXPECT_EQ(r.ToList(), (V{3, 2, 1}));
  EXPECT_EQ(r.ToList(), (V{3, 2, 1}));
  auto e = r.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  // Addresses are compared, not values: the enumerator hands out the vector's own element.
  EXPECT_EQ(&e.Current(), &list[2]);  // no copy

  EXPECT_TRUE(Seq<int>{}.Reverse().ToList().empty());
  Counted src({1, 2, 3});
  auto re = src.seq.Reverse().GetEnumerator();
  ASSERT_TRUE(re.MoveNext());
  EXPECT_EQ(re.Current(), 3);
  // Three advances give elements and the fourth reports the end.
  EXPECT_EQ(src->advances, 4);  // read to its end before the first element
  EXPECT_EQ(src->open(), 0);

  // The second argument makes that advance throw, here the second one, while Reverse is still
  // reading its source.
  Counted bad({1, 2}, 2);
  EXPECT_THROW((void)bad.seq.Reverse().ToList(), functional_test::SourceError);
  EXPECT_EQ(bad->open(), 0);
}

TEST(TransformsTest, EarlyStopAndErrorsReleaseTheSource) {
  auto thrower = [](int x) {
    if (x == 2) throw std::runtime_error("fun");
    return x;
  };
  // The lambdas capture nothing, so each converts to a plain function pointer; their stated return
  // type makes them fit this one signature.
  struct Case {
    const char* name;
    Seq<int> (*make)(const Seq<int>&);
  };
  const Case cases[] = {
      {"Map", [](const Seq<int>& s) -> Seq<int> { return s.Map([](int x) { return x; }); }},
      {"Filter", [](const Seq<int>& s) -> Seq<int> { return s.Filter([](int) { return true; }); }},
      {"Append", [](const Seq<int>& s) -> Seq<int> { return s.Append(Seq<int>{9}); }},
      {"Concat", [](const Seq<int>& s) -> Seq<int> { return s.Concat(Seq<int>{9}); }},
      {"ConcatMap", [](const Seq<int>& s) -> Seq<int> { return s.ConcatMap([](int x) { return x; }); }},
      {"Cycle", [](const Seq<int>& s) -> Seq<int> { return s.Cycle(); }},
      {"Cycle(2)", [](const Seq<int>& s) -> Seq<int> { return s.Cycle(2); }},
  };
  for (const auto& c : cases) {
    Counted src({1, 2, 3});
    EXPECT_EQ(First(c.make(src.seq), 2), (V{1, 2})) << c.name;
    EXPECT_EQ(src->open(), 0) << c.name;

    Counted bad({1, 2, 3}, 2);
    // The sequence is a temporary gone after this statement, so the enumerator must itself keep
    // alive what it reads from.
    auto e = c.make(bad.seq).GetEnumerator();
    ASSERT_TRUE(e.MoveNext()) << c.name;
    EXPECT_THROW(e.MoveNext(), functional_test::SourceError) << c.name;
    EXPECT_EQ(bad->open(), 0) << c.name;
    // An error ends the enumeration: a further advance answers false and does not try the source
    // again.
    EXPECT_FALSE(e.MoveNext()) << c.name;
  }
  // Here the source is sound and the mapped function throws, on element 2; the source must be
  // released just the same.
  Counted src({1, 2, 3});
  auto m = src.seq.Map(thrower).GetEnumerator();
  ASSERT_TRUE(m.MoveNext());
  EXPECT_THROW(m.MoveNext(), std::runtime_error);
  EXPECT_EQ(src->open(), 0);
  EXPECT_FALSE(m.MoveNext());
}

TEST(TransformsTest, MoveOnlyFunctions) {
  auto owned = std::make_unique<int>(10);
  // Capturing a unique_ptr makes the lambda move-only, so Map has to take and keep it without a
  // copy.
  auto m = F::Range(3).Map([p = std::move(owned)](int x) { return x + *p; });
  EXPECT_EQ(m.ToList(), (V{10, 11, 12}));
  int counter = 0;
  // The lambda changes its own copy of counter, which must persist from element to element: 0 + 0,
  // 1 + 1, 2 + 2.
  auto mut = F::Range(3).Map([counter](int x) mutable { return x + counter++; });
  EXPECT_EQ(mut.ToList(), (V{0, 2, 4}));
  (void)counter;
}

}  // namespace
