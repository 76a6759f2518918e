/*
 * Tests the functions that create sequences (ranges, repeated values and concatenations) and the
 * enumerator rules they share. Tables check the values, while counting sources record starts,
 * advances and open enumerations. Work happens only as elements are requested, and an inner source
 * is opened when it is reached and released before the next one starts. The same release must
 * follow an early stop or an exception.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "CountingSeq.h"
#include "functional/F.h"

using namespace melodeck::Functional;
using functional_test::Counted;
using V = std::vector<int>;

namespace {

// One row of the range table: a label for failure messages, the sequence and its expected values.
struct RangeCase {
  const char* name;
  Seq<int> seq;
  V expected;
};

TEST(FSourcesTest, RangesYieldTheirValues) {
  // Range leaves out its end and RangeInclusive may reach it: from 0 to 9 in steps of 3, the first
  // stops at 6 and the second at 9. Near the limit, max-3 in steps of 2 gives max-1, and the next
  // value, max+1, no longer fits an int.
  const RangeCase cases[] = {
      {"Range(3)", F::Range(3), {0, 1, 2}},
      {"Range(0)", F::Range(0), {}},
      {"Range(-3)", F::Range(-3), {}},
      {"Range(2,5)", F::Range(2, 5), {2, 3, 4}},
      {"Range(5,5)", F::Range(5, 5), {}},
      {"Range(6,5)", F::Range(6, 5), {}},
      {"Range(0,10,3)", F::Range(0, 10, 3), {0, 3, 6, 9}},
      {"Range(0,9,3)", F::Range(0, 9, 3), {0, 3, 6}},
      {"RangeInclusive(5,5)", F::RangeInclusive(5, 5), {5}},
      {"RangeInclusive(5,4)", F::RangeInclusive(5, 4), {}},
      {"RangeInclusive(0,9,3)", F::RangeInclusive(0, 9, 3), {0, 3, 6, 9}},
      // Counting in 64 bits: no overflow at the 32-bit limits.
      {"RangeInclusive(max-1,max)", F::RangeInclusive(INT_MAX - 1, INT_MAX), {INT_MAX - 1, INT_MAX}},
      {"Range(max-2,max,2)", F::Range(INT_MAX - 2, INT_MAX, 2), {INT_MAX - 2}},
      {"RangeInclusive(max-3,max,2)", F::RangeInclusive(INT_MAX - 3, INT_MAX, 2), {INT_MAX - 3, INT_MAX - 1}},
      {"Range(min,min+2)", F::Range(INT_MIN, INT_MIN + 2), {INT_MIN, INT_MIN + 1}},
      {"RangeInclusive(min,min,-1)", F::RangeInclusive(INT_MIN, INT_MIN, -1), {}},
      // A step of 0 or less yields nothing.
      {"Range(0,5,0)", F::Range(0, 5, 0), {}},
      {"Range(5,0,-1)", F::Range(5, 0, -1), {}},
      {"RangeInclusive(0,5,0)", F::RangeInclusive(0, 5, 0), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.seq.ToList(), c.expected) << c.name;
    // A range must give the same values again, so each enumeration needs its own counter.
    EXPECT_EQ(c.seq.ToList(), c.expected) << c.name << ", second enumeration";
  }
}

TEST(FSourcesTest, CharRangeIncludesBothEndsUpToTheLargestCode) {
  EXPECT_EQ(F::CharRange(u'a', u'e').ToList(), (std::vector<char16_t>{u'a', u'b', u'c', u'd', u'e'}));
  EXPECT_TRUE(F::CharRange(u'e', u'a').ToList().empty());
  // 0xFFFF is the largest char16_t, so a counter of that type would wrap to 0 and never pass the
  // end.
  EXPECT_EQ(F::CharRange(0xFFFE, 0xFFFF).ToList(), (std::vector<char16_t>{0xFFFE, 0xFFFF}));
}

TEST(FSourcesTest, RepeatAndIdYieldTheRecordedValueItself) {
  EXPECT_EQ(F::Repeat(7, 3).ToList(), (V{7, 7, 7}));
  auto three = F::Repeat(std::string("x"), 3);
  EXPECT_EQ(three.Length(), 3);
  // Counting does not use the sequence up; the second call starts a new enumeration.
  EXPECT_EQ(three.Length(), 3);
  EXPECT_EQ(F::Repeat(1, 0).Length(), 0);
  EXPECT_EQ(F::Repeat(1, -2).Length(), 0);
  // Without a count the sequence is endless, so it is cut off at 1000 elements instead of being
  // turned into a list.
  EXPECT_EQ(functional_test::First(F::Repeat(4), 1000).size(), 1000u);

  auto id = F::Id(5);
  EXPECT_EQ(id.ToList(), V{5});
  EXPECT_EQ(id.ToList(), V{5});

  // One stored value, handed out by address each time: the same object, never a copy.
  auto e = F::Repeat(std::string("same")).GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  const std::string* first = &e.Current();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(first, &e.Current());
}

TEST(FSourcesTest, EnumeratorProtocol) {
  auto e = F::Range(1).GetEnumerator();
  EXPECT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), 0);
  EXPECT_FALSE(e.MoveNext());
  // The end is permanent: further calls keep returning false.
  EXPECT_FALSE(e.MoveNext());
  EXPECT_THROW(e.Reset(), NotSupportedException);
  e.Release();
  // Releasing twice is allowed, and a released enumerator behaves like a finished one.
  e.Release();
  EXPECT_FALSE(e.MoveNext());
}

TEST(FSourcesTest, ConcatReadsOneSourceAtATime) {
  EXPECT_TRUE(F::Concat<int>().ToList().empty());
  EXPECT_EQ(F::Concat(Seq<int>{1, 2}, Seq<int>{}, Seq<int>{3}).ToList(), (V{1, 2, 3}));

  Counted a({1, 2}), b({3});
  auto cat = F::Concat(a.seq, b.seq);
  EXPECT_EQ(a->starts, 0);
  auto e = cat.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  ASSERT_TRUE(e.MoveNext());
  // Both elements of the first source have been read, yet the second is not started until a third
  // is requested.
  EXPECT_EQ(b->starts, 0);
  ASSERT_TRUE(e.MoveNext());  // a is released before b starts
  EXPECT_EQ(e.Current(), 3);
  EXPECT_EQ(a->open(), 0);
  EXPECT_EQ(b->open(), 1);
  EXPECT_FALSE(e.MoveNext());
  EXPECT_EQ(b->open(), 0);

  // Stopping in the middle leaves nothing open.
  Counted c({1, 2}), d({3});
  EXPECT_EQ(functional_test::First(F::Concat(c.seq, d.seq), 1), V{1});
  EXPECT_EQ(c->open(), 0);
  EXPECT_EQ(d->starts, 0);
}

TEST(FSourcesTest, ConcatReadsTheCallersArrayWhenReached) {
  std::vector<Seq<int>> seqs{Seq<int>{1}};
  auto cat = F::Concat(seqs);
  // The sequence refers to the caller's vector and reads it during enumeration, so this late
  // addition is seen. The vector must therefore live as long as the sequence is used.
  seqs.push_back(Seq<int>{2});
  EXPECT_EQ(cat.ToList(), (V{1, 2}));
}

TEST(FSourcesTest, ConcatMapCallsItsFunctionOncePerElementAskedFor) {
  int calls = 0;
  auto twice = [&](int x) {
    ++calls;
    return x * 2;
  };
  auto m = F::ConcatMap(twice, Seq<int>{1, 2}, Seq<int>{3});
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(functional_test::First(m, 2), (V{2, 4}));
  // Two elements cost two calls. The full pass below adds three more, making 5, because results
  // are not kept between enumerations.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(m.ToList(), (V{2, 4, 6}));
  EXPECT_EQ(calls, 5);
  EXPECT_TRUE(F::ConcatMap<int>(twice).ToList().empty());
}

TEST(FSourcesTest, AnErrorInsideConcatReleasesTheInnerEnumeration) {
  // The second argument makes the source throw on its second advance, so its 1 still comes through
  // before the error.
  Counted a({1}), bad({1, 2}, 2);
  auto e = F::Concat(a.seq, bad.seq).GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  ASSERT_TRUE(e.MoveNext());
  EXPECT_THROW(e.MoveNext(), functional_test::SourceError);
  EXPECT_EQ(bad->open(), 0);
  EXPECT_FALSE(e.MoveNext());  // finished
  // Asking again after the error must not reopen the failed source.
  EXPECT_EQ(bad->starts, 1);

  Counted c({1, 2});
  auto failing = F::ConcatMap([](int x) -> int { throw std::runtime_error("fun"); }, c.seq);
  EXPECT_THROW((void)failing.ToList(), std::runtime_error);
  // Here the mapping function throws, not the source, and the source must still be released.
  EXPECT_EQ(c->open(), 0);
}

TEST(FSourcesTest, RangeForReleasesOnEarlyExit) {
  Counted a({1, 2, 3});
  int seen = 0;
  // No explicit release is needed: leaving the loop destroys its iterators, and that closes the
  // source. The sum is 1 + 2 = 3.
  for (int x : a.seq) {
    seen += x;
    if (x == 2) break;
  }
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(a->starts, 1);
  EXPECT_EQ(a->open(), 0);
}

}  // namespace
