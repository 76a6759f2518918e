#pragma once

#include <vector>

namespace melodeck {

// How a drawn sheet too tall for one picture is cut into pictures of whole measure lines, all at
// one scale: each cut lies halfway between two lines. Heights are in sheet units, y growing upward.
class PictureBands {
 public:
  // One measure line: its top and bottom edge.
  struct Line {
    float top = 0;
    float bottom = 0;
  };
  // One picture: its top and bottom edge and the lines it holds.
  struct Band {
    float top = 0;
    float bottom = 0;
    int firstLine = 0;
    int lastLine = 0;
  };

  // The sheet from `top` to `bottom` with its lines (top to bottom) as pictures of at most
  // `limit` pixels' height at `pixelsPerUnit`: one band when the whole sheet fits. When one line
  // with its share of the gaps is taller than the limit alone, every band takes the smaller
  // scale at which it fits.
  [[nodiscard]] static PictureBands Split(const std::vector<Line>& lines, float top, float bottom, float pixelsPerUnit, int limit);

  // The height in pixels of `units` sheet units at a scale, as the pictures are made.
  [[nodiscard]] static int Pixels(float units, float pixelsPerUnit);

  float pixelsPerUnit = 1;
  std::vector<Band> bands;
};

}  // namespace melodeck
