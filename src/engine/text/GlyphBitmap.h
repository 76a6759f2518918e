#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/text/FontLibrary.h"

namespace engine {

// One glyph rendered by SDL_ttf and cropped to its ink: coverage rows from the top, and its
// placement from the pen position on the baseline (left, and top above the baseline).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<uint8_t> alpha;

  [[nodiscard]] uint8_t At(int x, int yFromTop) const {
    return alpha[static_cast<size_t>(yFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  // None for a code point without ink or one the face cannot render.
  [[nodiscard]] static std::optional<GlyphBitmap> Render(const FontFace& face, int pixelSize, char32_t codepoint);
};

}  // namespace engine
