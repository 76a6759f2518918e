#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/text/FontLibrary.h"

namespace engine {

// A glyph's picture in an atlas page: its rectangle (pixels, from the page's top left) and its
// placement from the pen position on the baseline (left, and top above the baseline).
struct AtlasGlyph {
  int page = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

// Glyphs of one font face at one pixel size, rendered by SDL_ttf into 1024 x 1024 pages on
// first use. Pages are published (Apply) once per batch of additions by Publish().
class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;

  // The atlas of a face at a pixel size (shared for the run).
  [[nodiscard]] static GlyphAtlas& For(const FontFace& face, int pixelSize);
  // Publishes every atlas page changed since the last call.
  static void PublishAll();
  static void ClearAll();
  // Grows when ClearAll drops the atlases (caches of glyph placements compare it).
  [[nodiscard]] static uint64_t generation();

  GlyphAtlas(const FontFace& face, int pixelSize);

  // The glyph, rendered on first use; none for a code point without ink (spaces) or one the
  // face cannot render.
  [[nodiscard]] const AtlasGlyph* Get(char32_t codepoint);
  [[nodiscard]] const std::shared_ptr<Texture2D>& page(int index) const { return pages_[static_cast<size_t>(index)]; }
  [[nodiscard]] int pixelSize() const { return pixelSize_; }

 private:
  std::optional<AtlasGlyph> Render(char32_t codepoint);
  bool Place(int w, int h, int& page, int& x, int& y);

  FontFace face_;
  int pixelSize_;
  std::unordered_map<char32_t, std::optional<AtlasGlyph>> glyphs_;
  std::vector<std::shared_ptr<Texture2D>> pages_;
  std::vector<bool> dirty_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace engine
