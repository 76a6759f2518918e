#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
  const AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 0);
  EXPECT_FLOAT_EQ(line.Evaluate(1), 0.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.75f);
  EXPECT_EQ(line.Evaluate(-1), 1);
  EXPECT_EQ(line.Evaluate(9), 0);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
  // Keys given out of order are sorted; a key added later lands in time order.
  AnimationCurve steps({{2, 4, 0, 0}, {0, 0, 0, 0}});
  steps.AddKey({1, 10, 0, 0});
  EXPECT_FLOAT_EQ(steps.Evaluate(1), 10);
  EXPECT_FLOAT_EQ(steps.Evaluate(2), 4);
}
