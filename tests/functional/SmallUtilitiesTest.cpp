/*
 * Covers small independent helpers: cached waits, number checks and formatting, a loop guard, bit
 * tests, remapping and a string writer. The tests share no state, and most of them pin down
 * results at the limits of the accepted input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "functional/ByteExtensions.h"
#include "functional/FloatExtensions.h"
#include "functional/IntExtensions.h"
#include "functional/MathUtils.h"
#include "functional/StringWriterWithEncoding.h"
#include "functional/Unloop.h"
#include "functional/Yielders.h"

using namespace melodeck;

TEST(YieldersTest, OneSharedWaitPerValue) {
  // Addresses are compared, not values: equal durations must return the same cached object, and
  // different ones must not share it.
  EXPECT_EQ(&Yielders::WaitForSeconds(0.5f), &Yielders::WaitForSeconds(0.5f));
  EXPECT_NE(&Yielders::WaitForSeconds(0.5f), &Yielders::WaitForSeconds(0.25f));
  EXPECT_FLOAT_EQ(Yielders::WaitForSeconds(0.25f).seconds, 0.25f);
  EXPECT_EQ(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
}

TEST(MathUtilsTest, IsApproximatelyPowerOfTwo) {
  struct Case {
    float value;
    bool expected;
  };
  // The tolerance lies between 0.000005 and 0.0001 around 0.25. Fractions count down to 1/256,
  // while 1/512 is rejected, as are zero, negative values, infinities and NaN.
  const Case cases[] = {
      {0.25f, true}, {1.0f, true}, {4.0f, true}, {0.25f + 0.000005f, true}, {1.0f / 256.0f, true}, {1024.0f, true},
      {0.75f, false}, {3.0f, false}, {0.0f, false}, {0.001f, false}, {-0.5f, false}, {1.0f / 512.0f, false},
      {0.25f + 0.0001f, false}, {std::numeric_limits<float>::infinity(), false}, {-std::numeric_limits<float>::infinity(), false},
      {std::numeric_limits<float>::quiet_NaN(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(MathUtils::IsApproximatelyPowerOfTwo(c.value), c.expected) << c.value;
}

TEST(IntExtensionsTest, ToOrdinalString) {
  // The last two digits decide first: 11, 12, 13, 111 and 112 take "th", while 21, 22 and 101
  // follow their last digit. Zero and negative numbers get no suffix.
  const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"}, {11, "11th"},
                                               {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {112, "112th"},
                                               {111, "111th"}, {101, "101st"}, {0, "0"}, {-3, "-3"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(IntExtensions::ToOrdinalString(n), text) << n;
}

TEST(UnloopTest, AllowsMaxIncrementsThenRaises) {
  Unloop guard(3);
  EXPECT_TRUE(guard.Increment());
  EXPECT_TRUE(guard.Increment());
  // The operator counts like the method, so this uses up the third and last allowed step and the
  // next one throws.
  ++guard;
  try {
    guard.Increment();
    FAIL();
  } catch (const LoopAvoidedException& e) {
    EXPECT_STREQ(e.what(), "LOOP AVOIDED");
  }
}

TEST(ByteExtensionsTest, IsBitSetTakesTheShiftModThirtyTwo) {
  EXPECT_TRUE(ByteExtensions::IsBitSet(0b0000'0101, 0));
  EXPECT_FALSE(ByteExtensions::IsBitSet(0b0000'0101, 1));
  EXPECT_TRUE(ByteExtensions::IsBitSet(0b1000'0000, 7));
  // The byte is widened before the test, so positions 8 to 31 exist but are not set.
  EXPECT_FALSE(ByteExtensions::IsBitSet(0xFF, 8));
  EXPECT_FALSE(ByteExtensions::IsBitSet(0xFF, 31));
  EXPECT_TRUE(ByteExtensions::IsBitSet(0x01, 32));  // 32 mod 32 = 0
}

TEST(FloatExtensionsTest, RemapIsNotClamped) {
  EXPECT_FLOAT_EQ(FloatExtensions::Remap(5, 0, 10, 100, 200), 150);
  // 20 lies at twice the source range, so the result is 2, outside the target range of 0 to 1.
  EXPECT_FLOAT_EQ(FloatExtensions::Remap(20, 0, 10, 0, 1), 2);
  // A source range of zero width divides by zero and gives a non-finite result instead of an
  // error, so callers have to rule it out.
  EXPECT_FALSE(std::isfinite(FloatExtensions::Remap(1, 3, 3, 0, 1)));
}

TEST(StringWriterWithEncodingTest, ReportsItsEncoding) {
  StringWriterWithEncoding w("utf-8");
  w.Write("<?xml?>");
  EXPECT_EQ(w.Encoding(), "utf-8");
  // The encoding name is only reported; nothing is added to the written text.
  EXPECT_EQ(w.ToString(), "<?xml?>");
}
