#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/render/VisiblePart.h"

using namespace engine;

namespace {

// The texel SDL's software renderer shows at a pixel of a copy scaled without filtering: 16.16
// fixed-point steps from the copy's first pixel, before mirroring.
int TexelAt(int pixel, int start, int length, int from, int count, bool flip) {
  const int64_t step = (static_cast<int64_t>(count) << 16) / length;
  const int64_t i = flip ? start + length - 1 - pixel : pixel - start;
  return from + static_cast<int>(std::min<int64_t>((step / 2 + i * step) >> 16, count - 1));
}

}  // namespace

TEST(VisiblePart, CopiesInsideStayAndCopiesOutsideAreDropped) {
  const RectInt area{0, 0, 100, 60};
  VisiblePart::Copy inside{{3, 4, 10, 10}, {10, 10, 20, 20}};
  EXPECT_TRUE(VisiblePart::ClipCopy(inside, area));
  EXPECT_EQ(inside.source, (RectInt{3, 4, 10, 10}));
  EXPECT_EQ(inside.destination, (RectInt{10, 10, 20, 20}));
  for (RectInt far : {RectInt{100, 0, 5, 5}, RectInt{-5, 0, 5, 5}, RectInt{0, 60, 5, 5}, RectInt{0, -40, 5, 40}, RectInt{10, 10, 0, 5}}) {
    VisiblePart::Copy copy{{0, 0, 4, 4}, far};
    EXPECT_FALSE(VisiblePart::ClipCopy(copy, area)) << far.x << "," << far.y;
  }
}

TEST(VisiblePart, ASourceOneTexelThickIsCutToTheArea) {
  // A staff line's texture: one texel wide, stretched over a hundred thousand pixels.
  VisiblePart::Copy copy{{7, 0, 1, 40}, {-50000, 5, 100000, 40}};
  ASSERT_TRUE(VisiblePart::ClipCopy(copy, {0, 0, 1280, 800}));
  EXPECT_EQ(copy.source, (RectInt{7, 0, 1, 40}));
  EXPECT_EQ(copy.destination, (RectInt{0, 5, 1280, 40}));
}

// Pixels inside the area show the texel they showed before the cut, also mirrored, magnified
// or reduced (where the cut cannot fall on the copy's own rounding, a few one texel off); what is
// kept reaches only a few texels past the area.
TEST(VisiblePart, CutCopiesKeepTheTexelOfEveryVisiblePixel) {
  std::mt19937 random(7);
  const RectInt area{20, 10, 300, 200};
  int64_t pixels = 0, moved = 0;
  for (int round = 0; round < 2000; ++round) {
    std::uniform_int_distribution<int> count(2, 300), length(1, 3000), start(-2000, 400), from(0, 50);
    // Every fourth copy magnifies a few texels far past the area.
    if (round % 4 == 3) count = std::uniform_int_distribution<int>(2, 5), length = std::uniform_int_distribution<int>(5000, 120000), start = std::uniform_int_distribution<int>(-100000, 300);
    VisiblePart::Copy copy{{from(random), from(random), count(random), count(random)},
                           {start(random), start(random), length(random), length(random)},
                           (round & 1) != 0,
                           (round & 2) != 0};
    const VisiblePart::Copy before = copy;
    const bool shows = VisiblePart::ClipCopy(copy, area);
    const int x0 = std::max(area.x, before.destination.x), x1 = std::min(area.xMax(), before.destination.xMax());
    const int y0 = std::max(area.y, before.destination.y), y1 = std::min(area.yMax(), before.destination.yMax());
    ASSERT_EQ(shows, x0 < x1 && y0 < y1) << round;
    if (!shows) continue;
    ASSERT_LE(copy.destination.x, x0);
    ASSERT_GE(copy.destination.xMax(), x1);
    ASSERT_LE(copy.destination.y, y0);
    ASSERT_GE(copy.destination.yMax(), y1);
    const int texelW = before.destination.width / before.source.width + 1, texelH = before.destination.height / before.source.height + 1;
    ASSERT_GE(copy.destination.x, std::max(before.destination.x, x0 - 1100 - 3 * texelW));
    ASSERT_LE(copy.destination.xMax(), std::min(before.destination.xMax(), x1 + 1100 + 3 * texelW));
    ASSERT_GE(copy.destination.y, std::max(before.destination.y, y0 - 1100 - 3 * texelH));
    ASSERT_LE(copy.destination.yMax(), std::min(before.destination.yMax(), y1 + 1100 + 3 * texelH));
    // A single texel left on an axis is cut to the area exactly.
    if (copy.source.width == 1) {
      ASSERT_EQ(copy.destination.x, x0);
      ASSERT_EQ(copy.destination.xMax(), x1);
    }
    if (copy.source.height == 1) {
      ASSERT_EQ(copy.destination.y, y0);
      ASSERT_EQ(copy.destination.yMax(), y1);
    }
    auto check = [&](int a, int b, const RectInt& cut, const RectInt& whole, bool horizontal, bool flip) {
      for (int p = a; p < b; p += 3) {
        const int now = horizontal ? TexelAt(p, cut.x, cut.width, copy.source.x, copy.source.width, flip)
                                   : TexelAt(p, cut.y, cut.height, copy.source.y, copy.source.height, flip);
        const int was = horizontal ? TexelAt(p, whole.x, whole.width, before.source.x, before.source.width, flip)
                                   : TexelAt(p, whole.y, whole.height, before.source.y, before.source.height, flip);
        const int tolerance = horizontal ? before.source.width / before.destination.width + 1 : before.source.height / before.destination.height + 1;
        ASSERT_NEAR(now, was, tolerance) << "round " << round << " at " << p;
        pixels += 1;
        moved += now != was;
      }
    };
    // Magnified that far, SDL's own steps drift by whole texels over the copy: only the bounds hold.
    if (round % 4 == 3) continue;
    check(x0, x1, copy.destination, before.destination, true, copy.flipX);
    check(y0, y1, copy.destination, before.destination, false, copy.flipY);
  }
  EXPECT_LT(static_cast<double>(moved), 0.002 * static_cast<double>(pixels)) << moved << " of " << pixels;
}

TEST(VisiblePart, TrianglesAreKeptCutOrDroppedByTheArea) {
  const RectInt area{0, 0, 100, 100};
  auto vertex = [](float x, float y, float u, float v) { return RenderVertex{{x, y}, Color32(255, 0, 0, 255), {u, v}}; };
  // Inside; far outside; across the right edge from x -1000 to 1000.
  const std::vector<RenderVertex> vertices{vertex(10, 10, 0, 0), vertex(50, 10, 1, 0), vertex(10, 50, 0, 1),
                                           vertex(500, 500, 0, 0), vertex(600, 500, 1, 0), vertex(500, 600, 0, 1),
                                           vertex(-1000, 20, 0, 0), vertex(1000, 20, 1, 0), vertex(-1000, 40, 0, 1)};
  const std::vector<int> indices{0, 1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<RenderVertex> outVertices;
  std::vector<int> outIndices;
  VisiblePart::ClipTriangles(vertices, indices, area, outVertices, outIndices);
  ASSERT_GE(outIndices.size(), 6u);
  ASSERT_EQ(outIndices.size() % 3, 0u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(outVertices[static_cast<size_t>(outIndices[static_cast<size_t>(k)])].position, vertices[static_cast<size_t>(k)].position);
  float minX = 1e9f, maxX = -1e9f;
  for (size_t k = 3; k < outIndices.size(); ++k) {
    const RenderVertex& v = outVertices[static_cast<size_t>(outIndices[k])];
    minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    // Texture coordinates follow the position along the cut edges: u = (x + 1000) / 2000 on the top edge.
    if (v.position.y == 20) {
      EXPECT_NEAR(v.uv.x, (v.position.x + 1000) / 2000, 1e-5f);
    }
  }
  EXPECT_GE(minX, -256.5f);
  EXPECT_LE(maxX, 356.5f);
  EXPECT_FALSE(VisiblePart::Inside(vertices, indices, area));
  EXPECT_TRUE(VisiblePart::Inside(vertices, std::span<const int>(indices).first(3), area));
}
