#pragma once

#include <vector>

#include "engine/math/Color32.h"

namespace engine {

// Pixels read back from a render target: rows from the top, RGBA bytes.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;

  [[nodiscard]] Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  [[nodiscard]] bool empty() const { return pixels.empty(); }
};

}  // namespace engine
