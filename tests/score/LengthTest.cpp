/*
 * Pins down how float durations map to written figures: the sorted table of lengths, the
 * nearest-entry search over it, Length objects built from a value, tuplet ratios, and the
 * splitting of a value into several figures. The search and the split are also checked against
 * slow models written here, a linear scan and sums of up to six figures, which take their figures
 * from the same table. Values are in quarters, so 1.0 is a quarter and 4.0 a whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <set>

#include "score/ArgumentException.h"
#include "score/Length.h"
#include "score/LengthTypeExtensions.h"
#include "score/ScoreException.h"
#include "score/TimeModification.h"
#include "score/TupletTypeExtensions.h"

using namespace melodeck;

namespace {

// Returns a reference into the table and not a copy, so that a caller can compare addresses with
// the result of the real search. The scan starts from the first entry and needs a table that is
// not empty.
const Length& BruteForceNearest(float val) {
  const auto& all = LengthTypeExtensions::AllLengths();
  const Length* best = &all.front();
  for (const Length& l : all) {
    float d = std::fabs(val - l.Value), bestD = std::fabs(val - best->Value);
    // On a tie the longer entry wins.
    if (d < bestD || (d == bestD && l.Value > best->Value)) best = &l;
  }
  return *best;
}

TEST(LengthTableTest, HoldsEightySortedDistinctEntries) {
  const auto& all = LengthTypeExtensions::AllLengths();
  ASSERT_EQ(all.size(), 80u);
  // The strict comparison rules out equal values as well as a wrong order.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].Value, all[i].Value);
  // The ends are a sixty-fourth in a septuplet, 0.0625 × 4/7, and a dotted maxima, 32 × 1.5.
  EXPECT_FLOAT_EQ(all.front().Value, 0.035714287f);
  EXPECT_FLOAT_EQ(all.back().Value, 48.0f);
  EXPECT_FLOAT_EQ(LengthTypeExtensions::ShortestSupportedLength(), 0.035714287f);
  for (const Length& l : all) {
    // Both types exist in the enum, but the table omits them, so a search by value cannot yield
    // them.
    EXPECT_NE(l.Type, LengthType::TwoHundredFiftySixth);
    EXPECT_NE(l.Type, LengthType::HundredTwentyEighth);
    // Plain entries of the table carry a ratio too, whereas a Length built from a plain value has
    // none.
    ASSERT_TRUE(l.TimeModification.has_value());
    if (l.IsDotted) {
      TupletType t = l.TimeModification->GetTupletType();
      // Other dotted tuplets would repeat values: a dotted triplet quarter is 1.5 × 2/3 = 1.0, a
      // plain quarter, and a dotted nonuplet quarter is 1.5 × 8/9 = 1.333, a triplet half.
      EXPECT_TRUE(t == TupletType::None || t == TupletType::Quintuplet || t == TupletType::Septuplet);
    }
    EXPECT_FLOAT_EQ(l.GetExpectedLength(), l.Value);
  }
  // Around the quarter, in order.
  const float around[] = {0.5714286f, 0.6f, 0.6666667f, 0.75f, 0.8f, 0.8571429f, 0.8888889f,
                          1.0f,       1.1428572f, 1.2f, 1.3333334f, 1.5f};
  auto it = std::find_if(all.begin(), all.end(), [](const Length& l) { return std::fabs(l.Value - 0.5714286f) < 1e-6f; });
  ASSERT_NE(it, all.end());
  // The iterator moves on by one entry for each value, so a missing or extra entry in between
  // makes the following comparisons fail.
  for (float v : around) EXPECT_FLOAT_EQ((it++)->Value, v);
}

TEST(LengthTableTest, SearchMatchesBruteForceNearest) {
  const auto& all = LengthTypeExtensions::AllLengths();
  // These lie below, above and at the two ends of the table, where the search has a neighbour on
  // one side at most.
  std::vector<float> probes{-5.0f, 0.0f, 0.03f, 100.0f, 48.0f, 0.035714287f};
  for (size_t i = 0; i + 1 < all.size(); ++i) {
    float a = all[i].Value, b = all[i + 1].Value;
    // The midpoint and the float just under it lie on both sides of the place where the answer
    // changes from one entry to the next.
    probes.insert(probes.end(), {a, (a + b) / 2, std::nextafter((a + b) / 2, 0.0f), a + (b - a) * 0.3f});
  }
  // The fixed seed gives the same probes on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> dist(0.0f, 50.0f);
  for (int i = 0; i < 2000; ++i) probes.push_back(dist(rng));
  for (float p : probes) {
    SCOPED_TRACE(p);
    // Comparing addresses demands the very same entry, which is stricter than Length's own
    // equality with its tolerance.
    EXPECT_EQ(&LengthTypeExtensions::LengthFromFloatValue(p), &BruteForceNearest(p));
  }
}

TEST(LengthTest, ConstructorFromValueTakesNearestFigureAndKeepsValue) {
  struct Case { float value; LengthType type; bool dotted; int num, den; };  // den 0: no ratio
  // 0.7 is 0.033 away from the triplet quarter and 0.05 from the dotted eighth, so it becomes the
  // former. Values beyond the table take its first or last entry, as 0, -3 and 100 do.
  for (const Case& c : {Case{1.0f, LengthType::Quarter, false, 0, 0}, Case{0.75f, LengthType::Eighth, true, 0, 0},
                        Case{0.6666667f, LengthType::Quarter, false, 2, 3}, Case{0.7f, LengthType::Quarter, false, 2, 3},
                        Case{0.0f, LengthType::SixtyFourth, false, 4, 7}, Case{-3.0f, LengthType::SixtyFourth, false, 4, 7},
                        Case{100.0f, LengthType::Maxima, true, 0, 0}, Case{6.0f, LengthType::Whole, true, 0, 0}}) {
    SCOPED_TRACE(c.value);
    Length l(c.value);
    // Type, dot and ratio describe the nearest figure, but Value keeps the number passed in, even
    // a negative one.
    EXPECT_EQ(l.Value, c.value);
    EXPECT_EQ(l.Type, c.type);
    EXPECT_EQ(l.IsDotted, c.dotted);
    if (c.den == 0) {
      EXPECT_FALSE(l.TimeModification.has_value());
    } else {
      ASSERT_TRUE(l.TimeModification.has_value());
      EXPECT_EQ(*l.TimeModification, TimeModification(c.num, c.den));
    }
  }
  // A value exactly between two neighbours yields the longer one.
  const auto& all = LengthTypeExtensions::AllLengths();
  int ties = 0;
  for (size_t i = 0; i + 1 < all.size(); ++i) {
    float m = (all[i].Value + all[i + 1].Value) / 2;
    // In float arithmetic the computed midpoint need not be equally far from both neighbours. Such
    // pairs say nothing about ties and are skipped; the count makes sure that some pairs were
    // really tested.
    if (std::fabs(m - all[i].Value) != std::fabs(m - all[i + 1].Value)) continue;
    ++ties;
    EXPECT_EQ(&LengthTypeExtensions::LengthFromFloatValue(m), &all[i + 1]) << m;
  }
  EXPECT_GT(ties, 0);
  // This value is halfway between the quarter at 1.0 and the septuplet half at 2 × 4/7 = 1.142857,
  // and the longer one wins.
  const Length& nearQuarter = LengthTypeExtensions::LengthFromFloatValue(1.0714287f);
  EXPECT_EQ(nearQuarter.Type, LengthType::Half);
  EXPECT_EQ(nearQuarter.TimeModification->GetTupletType(), TupletType::Septuplet);
}

TEST(LengthTest, EqualityTextAndExpectedLength) {
  // Equality looks at the value alone, within a small tolerance: type and dot differ here. A
  // difference of 0.0002 is too much, one of 0.00005 is accepted and must give the same hash.
  EXPECT_EQ(Length(1.0f), Length(1.0f, LengthType::Eighth, true));
  EXPECT_FALSE(Length(1.0f) == Length(1.0002f));
  EXPECT_TRUE(Length(1.0f) == Length(1.00005f));
  EXPECT_EQ(Length(1.0f).GetHashCode(), Length(1.00005f).GetHashCode());
  EXPECT_EQ(Length(0.6666667f).ToString(), "Quarter (Value: 0.6666667, TimeMod: Time Mod: 2/3 (Triplet))");
  EXPECT_EQ(Length(0.75f).ToString(), "Eighth (Value: 0.75, Dotted)");
  // The expected length comes from the figure, here 2/3, and not from the stored 0.7. The gap of
  // 0.033 lies within 0.05 but not within 0.01.
  EXPECT_FLOAT_EQ(Length(0.7f).GetExpectedLength(), 2.0f / 3);
  EXPECT_TRUE(Length(0.7f).IsExpectedLength(0.05f));
  EXPECT_FALSE(Length(0.7f).IsExpectedLength(0.01f));
  Length dotted = Length::CreateFromPowerOfTwo(8, true);
  EXPECT_EQ(dotted.Type, LengthType::Eighth);
  EXPECT_FLOAT_EQ(dotted.Value, 0.75f);
  EXPECT_THROW((void)Length(0.0f, LengthType::None, false).GetExpectedLength(), ArgumentException);
  // A copy owns its own ratio.
  Length a(0.6666667f);
  Length b(a);
  b.TimeModification->Numerator = 4;
  EXPECT_EQ(a.TimeModification->Numerator, 2);
}

TEST(LengthTest, PowersOfTwo) {
  EXPECT_EQ(LengthTypeExtensions::TypeFromPowerOfTwo(1), LengthType::Whole);
  EXPECT_EQ(LengthTypeExtensions::TypeFromPowerOfTwo(256), LengthType::TwoHundredFiftySixth);
  EXPECT_EQ(LengthTypeExtensions::ToPowerOfTwo(LengthType::Quarter), 4);
  // Powers of two count parts of a whole, so a breve, being longer than a whole, has none.
  EXPECT_THROW((void)LengthTypeExtensions::ToPowerOfTwo(LengthType::Breve), ArgumentException);
  EXPECT_THROW((void)LengthTypeExtensions::ToFloatValue(LengthType::None), ArgumentException);
  EXPECT_THROW((void)LengthTypeExtensions::ToFloatValue(static_cast<LengthType>(-1)), ArgumentException);
  try {
    (void)LengthTypeExtensions::TypeFromPowerOfTwo(3);
    ADD_FAILURE();
  } catch (const ScoreException& e) {
    EXPECT_STREQ(e.what(), "Unknown type 3 in TypeFromPowerOfTwo");
  }
}

TEST(TimeModificationTest, RatiosAndTupletTypes) {
  // The two questions are answered separately: 2/2 counts as a tuplet although it has no tuplet
  // type, while 1/1 is neither.
  EXPECT_TRUE(TimeModification(2, 2).IsTuplet());
  EXPECT_EQ(TimeModification(2, 2).GetTupletType(), TupletType::None);
  EXPECT_EQ(TimeModification(2, 10).GetTupletType(), TupletType::Unknown);
  EXPECT_EQ(TimeModification(1, 1).GetTupletType(), TupletType::None);
  EXPECT_FALSE(TimeModification(1, 1).IsTuplet());
  EXPECT_EQ(TimeModification(3, 5).GetTupletType(), TupletType::None);
  // A duplet stretches its notes: an eighth of 0.5 × 3/2 lasts 0.75, and two of them fill a dotted
  // quarter.
  EXPECT_EQ(TimeModification(TupletType::Duplet), TimeModification(3, 2));
  EXPECT_FLOAT_EQ(TimeModification(TupletType::Octuplet).Value, 1.5f);
  EXPECT_EQ(TimeModification(TupletType::Triplet).ToString(), "Time Mod: 2/3 (Triplet)");
  struct Case { std::function<void()> call; const char* message; };
  for (const Case& c : {Case{[] { TimeModification m(TupletType::Unknown); }, "Wrong TupletType Unknown"},
                        Case{[] { (void)TimeModification(1, -2).GetTupletType(); }, "Wrong TupletType -2"},
                        Case{[] { (void)TimeModification(1, 0).ToString(); }, "Wrong TupletType Unknown"}}) {
    try {
      c.call();
      ADD_FAILURE() << c.message;
    } catch (const ScoreException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(LengthTest, SplitIntoWrittenFiguresSumsToTheValue) {
  struct Case { float value; std::vector<float> pieces; };
  // 3.75 shows that dotted figures are used where they save pieces, and 3.6667 that a plain figure
  // can be joined by a tuplet one.
  for (const Case& c : {Case{3.75f, {3.0f, 0.75f}}, Case{5.0f, {4.0f, 1.0f}}, Case{1.0f, {1.0f}},
                        Case{3.6667f, {3.0f, 0.6667f}}, Case{7.0f, {6.0f, 1.0f}}}) {
    SCOPED_TRACE(c.value);
    auto pieces = LengthTypeExtensions::SplitIntoWrittenFigures(c.value);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_NEAR(pieces[i], c.pieces[i], 1e-5f);
    EXPECT_NEAR(std::accumulate(pieces.begin(), pieces.end(), 0.0f), c.value, 1e-5f);
    for (float p : pieces) EXPECT_TRUE(LengthTypeExtensions::IsWrittenExactly(p)) << p;
  }
}

// Sorted sums of exactly none, one, two and three figures: plain ones and those of one tuplet
// ratio, up to a dotted whole, taken from the table's entries.
std::vector<std::vector<float>> SumsOfFigures(TupletType ratio) {
  std::vector<float> figures;
  for (const Length& l : LengthTypeExtensions::AllLengths()) {
    // The small margin keeps rounding from dropping the dotted whole at 6.0. Plain figures enter
    // the sums of every ratio, since a split may mix them with one kind of tuplet.
    if (l.Value <= 6.0001f && (!l.IsTuplet() || l.TimeModification->GetTupletType() == ratio)) figures.push_back(l.Value);
  }
  std::vector<std::vector<float>> sums(4);
  // The empty sum lets a single figure be handled as 0 + 1 figures by the search below.
  sums[0] = {0.0f};
  for (size_t i = 0; i < figures.size(); ++i) {
    sums[1].push_back(figures[i]);
    // Starting at i, and k at j, forms each combination once and still allows a figure to be
    // repeated.
    for (size_t j = i; j < figures.size(); ++j) {
      sums[2].push_back(figures[i] + figures[j]);
      for (size_t k = j; k < figures.size(); ++k) sums[3].push_back(figures[i] + figures[j] + figures[k]);
    }
  }
  // The lookup by std::lower_bound needs sorted lists.
  for (auto& list : sums) std::sort(list.begin(), list.end());
  return sums;
}

// The fewest such figures whose values add up to value within the time tolerance; 0 when no sum
// of up to six of them does.
int FewestFiguresBySums(float value) {
  // Built on the first call and kept, because forming the sums of three is costly and the grid
  // test calls this for many values.
  static const std::vector<std::vector<std::vector<float>>> families{
      SumsOfFigures(TupletType::Triplet), SumsOfFigures(TupletType::Quintuplet), SumsOfFigures(TupletType::Septuplet),
      SumsOfFigures(TupletType::Nonuplet)};
  const auto holds = [](const std::vector<float>& list, float x) {
    // The first sum not below x - 1e-4 is the only one to examine: if it is too large, so are all
    // after it.
    auto it = std::lower_bound(list.begin(), list.end(), x - 1e-4f);
    return it != list.end() && *it < x + 1e-4f;
  };
  int fewest = 0;
  for (const auto& sums : families) {
    for (int count = 1; count <= 6 && (fewest == 0 || count < fewest); ++count) {
      const auto& part = sums[static_cast<size_t>(count / 2)];
      const auto& rest = sums[static_cast<size_t>(count - count / 2)];
      // The figures are divided into two halves so that sums of three are enough for six. For 5
      // figures, each sum p of two is paired with a search for value - p among the sums of three.
      if (std::any_of(part.begin(), part.end(), [&](float p) { return holds(rest, value - p); })) fewest = count;
    }
  }
  return fewest;
}

TEST(LengthTest, SplitOverTheGridOfTriplets) {
  for (int k = 1; k <= 768; ++k) {
    // Since 192 = 3 × 64, the grid meets both binary fractions and thirds, from 1/192 up to a
    // whole at 768/192.
    const float value = static_cast<float>(k) / 192.0f;
    SCOPED_TRACE(std::to_string(k) + "/192");
    const std::vector<float> pieces = LengthTypeExtensions::SplitIntoWrittenFigures(value);
    if (LengthTypeExtensions::IsWrittenExactly(value)) {
      EXPECT_EQ(pieces, std::vector<float>{value}) << "a value the table expresses keeps its figure";
      continue;
    }
    const int fewest = FewestFiguresBySums(value);
    // The first step, 1/192 or about 0.005, is an example: it is shorter than any figure, so no
    // sum reaches it and the value comes back alone.
    if (fewest == 0) {
      EXPECT_EQ(pieces, std::vector<float>{value}) << "no exact split: the nearest figure stands";
      continue;
    }
    ASSERT_EQ(static_cast<int>(pieces.size()), fewest) << ::testing::PrintToString(pieces);
    EXPECT_NEAR(std::accumulate(pieces.begin(), pieces.end(), 0.0f), value, 1e-5f);
    // Read from the back the pieces must not decrease, which means the longest comes first.
    EXPECT_TRUE(std::is_sorted(pieces.rbegin(), pieces.rend())) << ::testing::PrintToString(pieces);
    std::set<int> ratios;
    for (float p : pieces) {
      EXPECT_TRUE(LengthTypeExtensions::IsWrittenExactly(p)) << p;
      const Length figure(p);
      if (figure.IsTuplet()) ratios.insert(figure.TimeModification->Denominator);
    }
    // Pieces of two different tuplet ratios in one split would not be acceptable, so at most one
    // denominator may be found.
    EXPECT_LE(ratios.size(), 1u) << ::testing::PrintToString(pieces);
  }
}

TEST(LengthTest, SplitPrefersPlainFiguresAndTheLongestFirst) {
  struct Case { float value; std::vector<float> pieces; };
  // 1.25 could also be 0.75 + 0.5, but the split with the longest first piece wins. 0.15625 cannot
  // begin with 0.125, because the 0.03125 left over is shorter than any figure; that same value,
  // passed alone, comes back unsplit.
  for (const Case& c : {Case{0.15625f, {0.09375f, 0.0625f}}, Case{1.25f, {1.0f, 0.25f}}, Case{5.5f, {4.0f, 1.5f}},
                        Case{1.1666667f, {1.0f, 0.16666667f}}, Case{2.667f, {2.667f}}, Case{0.03125f, {0.03125f}}}) {
    SCOPED_TRACE(c.value);
    const auto pieces = LengthTypeExtensions::SplitIntoWrittenFigures(c.value);
    ASSERT_EQ(pieces.size(), c.pieces.size()) << ::testing::PrintToString(pieces);
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_NEAR(pieces[i], c.pieces[i], 1e-5f);
  }
}

}  // namespace
