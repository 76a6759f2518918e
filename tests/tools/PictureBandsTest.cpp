#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "PictureBands.h"

using namespace melodeck;

namespace {

// Ten lines 100 units tall, 20 apart, under a title area of 50 and above a margin of 30: the
// sheet runs from 0 down to -1260, and the cuts between lines lie at -160, -280, ..., -1120.
std::vector<PictureBands::Line> TenLines() {
  std::vector<PictureBands::Line> lines;
  for (int i = 0; i < 10; ++i) lines.push_back({-50.0f - 120.0f * i, -150.0f - 120.0f * i});
  return lines;
}
constexpr float kTop = 0, kBottom = -1260;

std::vector<std::pair<int, int>> LinesOf(const PictureBands& pictures) {
  std::vector<std::pair<int, int>> lines;
  for (const auto& band : pictures.bands) lines.emplace_back(band.firstLine, band.lastLine);
  return lines;
}

TEST(PictureBandsTest, TallSheetsAreCutBetweenLinesIntoPicturesWithinTheLimit) {
  struct Case {
    const char* what;
    float pixelsPerUnit;
    int limit;
    std::vector<std::pair<int, int>> lines;
    float scale;
  };
  const Case cases[] = {
      {"the whole sheet fits", 1, 1260, {{0, 9}}, 1},
      {"two lines a picture, the last pair with the margin", 1, 350, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}}, 1},
      {"a width-fitted scale counts in pixels", 0.5f, 175, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}}, 0.5f},
      {"three lines fit once the title area is behind", 1, 400, {{0, 2}, {3, 5}, {6, 8}, {9, 9}}, 1},
      // The first line with the title area is 160 tall: every picture takes the scale it fits at.
      {"a line alone taller than the limit", 1, 100, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}, 0.625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureBands pictures = PictureBands::Split(TenLines(), kTop, kBottom, c.pixelsPerUnit, c.limit);
    EXPECT_EQ(LinesOf(pictures), c.lines);
    EXPECT_NEAR(pictures.pixelsPerUnit, c.scale, 1e-3f);
    ASSERT_FALSE(pictures.bands.empty());
    // The pictures cover the sheet edge to edge, each cut halfway between two lines.
    EXPECT_EQ(pictures.bands.front().top, kTop);
    EXPECT_EQ(pictures.bands.back().bottom, kBottom);
    for (size_t i = 0; i < pictures.bands.size(); ++i) {
      const auto& band = pictures.bands[i];
      EXPECT_LE(PictureBands::Pixels(band.top - band.bottom, pictures.pixelsPerUnit), c.limit) << i;
      if (i + 1 < pictures.bands.size()) {
        EXPECT_EQ(band.bottom, pictures.bands[i + 1].top);
        EXPECT_FLOAT_EQ(band.bottom, -160.0f - 120.0f * static_cast<float>(band.lastLine));
      }
    }
  }
}

TEST(PictureBandsTest, ASheetWithoutLinesOrWithOneIsOnePictureShrunkToTheLimit) {
  for (const auto& lines : {std::vector<PictureBands::Line>{}, std::vector<PictureBands::Line>{{-50, -5000}}}) {
    const PictureBands pictures = PictureBands::Split(lines, 0, -5100, 1, 1000);
    ASSERT_EQ(pictures.bands.size(), 1u);
    EXPECT_EQ(pictures.bands[0].top, 0);
    EXPECT_EQ(pictures.bands[0].bottom, -5100);
    EXPECT_EQ(PictureBands::Pixels(5100, pictures.pixelsPerUnit), 1000);
  }
}

}  // namespace
