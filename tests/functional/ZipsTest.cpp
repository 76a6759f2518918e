/*
 * Checks the zips, which advance several sources in step and end with the shortest. Counted
 * sources show the order of work: all are started first, each round advances them from first to
 * last, and the first to end stops the round. Release is checked on each way out: early, at the
 * end and on an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "CountingSeq.h"
#include "functional/F.h"

using namespace melodeck::Functional;
using functional_test::Counted;
using functional_test::First;
using V = std::vector<int>;

namespace {

TEST(ZipsTest, ZipStopsAtTheShortestSource) {
  Counted a({1, 2, 3}), b({10, 20});
  auto z = a.seq.Zip(b.seq);
  EXPECT_EQ(a->starts, 0);
  EXPECT_EQ(z.ToList(), (std::vector<std::tuple<int, int>>{{1, 10}, {2, 20}}));
  EXPECT_EQ(a->advances, 3);  // onto 3, then b ends
  EXPECT_EQ(b->advances, 3);
  EXPECT_EQ(a->open() + b->open(), 0);

  Counted c({1}), d({1, 2, 3});
  EXPECT_EQ(c.seq.Zip(d.seq).ToList().size(), 1u);
  EXPECT_EQ(d->advances, 1);  // not advanced again once c ended

  Counted e({}), f({1});
  EXPECT_TRUE(e.seq.Zip(f.seq).ToList().empty());
  // Both sources are started before either is advanced, so f is opened though e is empty, and must
  // be closed again.
  EXPECT_EQ(f->starts, 1);
  EXPECT_EQ(f->advances, 0);
  EXPECT_EQ(f->open(), 0);

  EXPECT_EQ(F::Repeat(1).Zip(Seq<char>{'x', 'y'}).ToList().size(), 2u);
}

TEST(ZipsTest, ZipWithCallsItsFunctionPerResult) {
  int calls = 0;
  // 30 has no partner, so the function is not called for it.
  auto z = Seq<int>{1, 2}.ZipWith(Seq<int>{10, 20, 30}, [&](int x, int y) { return ++calls, x + y; });
  EXPECT_EQ(z.ToList(), (V{11, 22}));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(z.ToList(), (V{11, 22}));

  // Each argument fills one decimal place, so 1234 also proves the order in which they are passed.
  auto z4 = Seq<int>{1}.ZipWith4(Seq<int>{2}, Seq<int>{3}, Seq<int>{4, 5},
                                 [](int a, int b, int c, int d) { return a * 1000 + b * 100 + c * 10 + d; });
  EXPECT_EQ(z4.ToList(), V{1234});
  EXPECT_EQ((Seq<int>{1, 2}.Zip3(Seq<char>{'a'}, Seq<int>{5, 6}).ToList()),
            (std::vector<std::tuple<int, char, int>>{{1, 'a', 5}}));
  EXPECT_EQ((Seq<int>{1, 2}.Zip4(Seq<int>{3, 4}, Seq<int>{5, 6}, Seq<int>{7}).ToList().size()), 1u);
  EXPECT_EQ((Seq<int>{1, 2}.ZipWith3(Seq<int>{3}, Seq<int>{4}, [](int a, int b, int c) { return a + b + c; }).ToList()),
            V{8});
}

TEST(ZipsTest, ReleasesEverySourceLastFirst) {
  Counted a({1, 2}), b({1, 2}), c({1, 2});
  auto e = a.seq.Zip3(b.seq, c.seq).GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(a->open() + b->open() + c->open(), 3);
  e.Release();  // early release frees all
  EXPECT_EQ(a->open() + b->open() + c->open(), 0);

  // The sources keep a pointer to this log, so it is declared before them and outlives them.
  std::vector<std::string> log;
  Counted p({1, 2}), q({1}), r({1, 2});
  for (auto [counted, name] : {std::pair{&p, "p"}, std::pair{&q, "q"}, std::pair{&r, "r"}}) {
    counted->counts->releaseLog = &log;
    counted->counts->name = name;
  }
  auto all = p.seq.Zip3(q.seq, r.seq).GetEnumerator();
  ASSERT_TRUE(all.MoveNext());
  EXPECT_FALSE(all.MoveNext());  // q ends; r is not advanced, all released inside the advance
  EXPECT_EQ(log, (std::vector<std::string>{"r", "q", "p"}));
  EXPECT_EQ(r->advances, 1);

  // bad throws on its first advance, when x has already been advanced and is open; x must be
  // closed too.
  Counted x({1, 2}), bad({1}, 1);
  EXPECT_THROW((void)x.seq.Zip(bad.seq).ToList(), functional_test::SourceError);
  EXPECT_EQ(x->open() + bad->open(), 0);
}

}  // namespace
