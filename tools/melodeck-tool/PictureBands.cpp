/*
 * Cuts a sheet's height into bands of whole lines that stay within a pixel limit. Split tries a
 * single band first, then lowers the scale if the tallest line alone is too high, and last packs
 * lines from the top.
 */
#include "PictureBands.h"

#include <algorithm>
#include <cmath>

namespace melodeck {

int PictureBands::Pixels(float units, float pixelsPerUnit) {
  return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

PictureBands PictureBands::Split(const std::vector<Line>& lines, float top, float bottom, float pixelsPerUnit, int limit) {
  PictureBands result;
  result.pixelsPerUnit = pixelsPerUnit;
  // Without lines the sheet counts as one line, so lastLine becomes 0 and not -1.
  const int count = std::max(1, static_cast<int>(lines.size()));
  if (Pixels(top - bottom, pixelsPerUnit) <= limit) {
    result.bands.push_back({top, bottom, 0, count - 1});
    return result;
  }
  // Edge i is the top of line i's share of the sheet: the sheet's top, a cut, or the bottom.
  std::vector<float> edges{top};
  for (int i = 0; i + 1 < count; ++i) edges.push_back((lines[static_cast<size_t>(i)].bottom + lines[static_cast<size_t>(i) + 1].top) / 2);
  edges.push_back(bottom);
  float tallest = 0;
  for (int i = 0; i < count; ++i) tallest = std::max(tallest, edges[static_cast<size_t>(i)] - edges[static_cast<size_t>(i) + 1]);
  if (Pixels(tallest, result.pixelsPerUnit) > limit) {
    result.pixelsPerUnit = static_cast<float>(limit) / tallest;
    // Rounding may still give one pixel more.
    while (Pixels(tallest, result.pixelsPerUnit) > limit) result.pixelsPerUnit *= 0.9999f;
  }

  for (int first = 0; first < count;) {
    int last = first;
    while (last + 1 < count &&
           Pixels(edges[static_cast<size_t>(first)] - edges[static_cast<size_t>(last) + 2], result.pixelsPerUnit) <= limit) {
      ++last;
    }
    result.bands.push_back({edges[static_cast<size_t>(first)], edges[static_cast<size_t>(last) + 1], first, last});
    first = last + 1;
  }
  return result;
}

}  // namespace melodeck
