/*
 * Checks the weighted choice, the seeded random source and the adapters that make comparers out of
 * functions. The choice draws a number between zero and the total weight, then takes item weights
 * off it until it reaches zero; a fixed source makes that draw predictable. The comparer tests
 * call the adapters directly and then use one as both hash and equality of an unordered_map.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "functional/FuncComparer.h"
#include "functional/FuncEqualityComparer.h"
#include "functional/RandomSource.h"
#include "functional/WeightedRandom.h"

using namespace melodeck::Functional;

namespace {

// Gives the same value at each call, so a test picks the draw itself; the upper bound of Range is
// ignored.
class FixedRandom final : public RandomSource {
 public:
  explicit FixedRandom(float value) : value_(value) {}
  int Range(int minInclusive, int) override { return minInclusive; }
  float Value() override { return value_; }

 private:
  float value_;
};

struct Item {
  std::string name;
  float weight;
};

TEST(WeightedRandomTest, ChoosesWhereTheRunningRemainderReachesZero) {
  const std::vector<const Item*> none;
  const Item a{"a", 1}, b{"b", 0}, c{"c", 3};
  const std::vector<const Item*> items{&a, &b, &c};
  int calls = 0;
  auto weight = [&](const Item* i) { return ++calls, i->weight; };

  FixedRandom half(0.5f);  // r = 2 of 4: 1, 1, -2
  EXPECT_EQ(WeightedRandom::Choose(items, weight, half), &c);
  EXPECT_EQ(calls, 6);  // twice per item: the total and the choice
  FixedRandom zero(0.0f);
  EXPECT_EQ(WeightedRandom::Choose(items, weight, zero), &a);
  FixedRandom one(1.0f);
  // The draw is the whole total: 4 - 1 = 3, 3 - 0 = 3, 3 - 3 = 0. Exactly zero must count as
  // reached, or no item would be chosen.
  EXPECT_EQ(WeightedRandom::Choose(items, weight, one), &c);

  EXPECT_EQ(WeightedRandom::Choose(none, weight, half), nullptr);
  EXPECT_EQ(WeightedRandom::Choose(items, weight, 0.0f, half), &a);
  // A total passed in is used as given: 10 - 1 - 0 - 3 leaves 6, so the items run out and there is
  // no choice.
  EXPECT_EQ(WeightedRandom::Choose(items, weight, 10.0f, one), nullptr);  // total too large
  EXPECT_THROW((void)WeightedRandom::Choose(items, [](const Item*) -> float { throw std::runtime_error("w"); }, half),
               std::runtime_error);
}

TEST(WeightedRandomTest, SeededSourcesRepeatAndStayInRange) {
  SeededRandom a(42), b(42);
  // Both sources must be called in the same order, as each draw moves its source on. Value may
  // return its upper bound, Range may not.
  for (int i = 0; i < 100; ++i) {
    const float v = a.Value();
    EXPECT_EQ(v, b.Value());
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    const int r = a.Range(3, 7);
    EXPECT_EQ(r, b.Range(3, 7));
    EXPECT_GE(r, 3);
    EXPECT_LT(r, 7);
  }
}

TEST(ComparersTest, FunctionsBecomeComparers) {
  std::vector<std::pair<int, int>> seen;
  FuncComparer<int> cmp([&](const int& x, const int& y) {
    seen.emplace_back(x, y);
    return x - y;
  });
  EXPECT_LT(cmp.Compare(1, 5), 0);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 5}}));
  auto made = FuncComparer<int>::Create([](const int& x, const int& y) { return y - x; });
  EXPECT_GT(made->Compare(1, 5), 0);

  FuncEqualityComparer<std::string> sameLength([](const std::string& a, const std::string& b) { return a.size() == b.size(); });
  EXPECT_TRUE(sameLength.Equals("ab", "cd"));
  EXPECT_FALSE(sameLength.Equals("ab", "c"));
  // Without a hash function all values hash to 0, so values the function calls equal cannot differ
  // in hash.
  EXPECT_EQ(sameLength.GetHashCode("anything"), 0);
  EXPECT_EQ(sameLength.GetHashCode("else"), 0);

  FuncEqualityComparer<std::string> hashed([](const std::string& a, const std::string& b) { return a.size() == b.size(); },
                                           [](const std::string& s) { return static_cast<int>(s.size()); });
  // The map takes the hash first and the equality second. Both go by length here, so equal keys
  // hash alike.
  std::unordered_map<std::string, int, FuncEqualityComparer<std::string>, FuncEqualityComparer<std::string>> byLength(
      0, hashed, hashed);
  byLength["ab"] = 1;
  byLength["cd"] = 2;  // same key under this comparer
  EXPECT_EQ(byLength.size(), 1u);
  // "xy" has length 2 and finds the entry last set through "cd"; no new one is added.
  EXPECT_EQ(byLength["xy"], 2);
}

}  // namespace
