/*
 * Pins down the conventions of the math types with small worked numbers: transforms and their
 * inverse, which edges belong to a rectangle or bounds, and how float colours turn into bytes.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

using namespace engine;

TEST(Matrix4x4, TrsInverseUndoesTheTransform) {
  Matrix4x4 m = Matrix4x4::TRS({3, -2, 5}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 3});
  Vector3 p{1.5f, -4, 2};
  Vector3 back = m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p));
  EXPECT_NEAR(back.x, p.x, 1e-4f);
  EXPECT_NEAR(back.y, p.y, 1e-4f);
  EXPECT_NEAR(back.z, p.z, 1e-4f);
  Matrix4x4 rotZ = Matrix4x4::TRS({}, Quaternion::Euler(0, 0, 90), Vector3::one());
  EXPECT_EQ(rotZ.MultiplyVector({1, 0, 0}), Vector3(0, 1, 0));
  EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4{}) << "singular gives zero";
}

TEST(RectAndBounds, ContainmentAndGrowth) {
  Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_FALSE(r.Contains({10, 2})) << "max edge exclusive";
  EXPECT_TRUE(Rect(-5, -5, 10, 10).Overlaps(r));
  EXPECT_FALSE(Rect(10, 0, 3, 3).Overlaps(r)) << "touching is not overlapping";
  // Negative sizes reach back from the given corner: 10 - 4 = 6 and 10 - 2 = 8.
  EXPECT_EQ(Rect(10, 10, -4, -2).min(), Vector2(6, 8));
  // Given as centre and size, so it starts at -1..1 in x and y; the added point only moves the
  // right side out to 3.
  Bounds b({0, 0, 0}, {2, 2, 0});
  b.Encapsulate(Vector3(3, -1, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, 0));
  EXPECT_EQ(b.max(), Vector3(3, 1, 0));
  EXPECT_TRUE(b.Contains({3, 1, 0}));
}

TEST(Color32, RoundsAndClampsFromFloat) {
  // 0.5 * 255 = 127.5 rounds up to 128 and 0.2 * 255 gives 51, while 1.2 and -1 are clamped to 255
  // and 0.
  EXPECT_EQ(Color32(Color(1.2f, 0.5f, -1, 0.2f)), Color32(255, 128, 0, 51));
  EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
  // Channels multiply as fractions of 255: 200 * 128 / 255 is about 100.4, which gives 100.
  EXPECT_EQ(Color32(200, 100, 0, 255).Multiply(Color32(128, 255, 255, 0)), Color32(100, 100, 0, 0));
}
