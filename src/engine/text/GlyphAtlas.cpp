/*
 * Draws glyphs on first request and packs them into shared texture pages, one atlas per face and
 * pixel size. For finds or makes the atlas, and Get returns a cached glyph or has Render rasterise
 * it, Place find room and the pixels copied in. ClearAll destroys every atlas, so references from
 * For and pointers from Get die with it; the raised generation tells holders to fetch again.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <map>

#include "engine/text/GlyphBitmap.h"

namespace engine {

namespace {
std::map<std::pair<FontFace, int>, std::unique_ptr<GlyphAtlas>>& Atlases() {
  static std::map<std::pair<FontFace, int>, std::unique_ptr<GlyphAtlas>> atlases;
  return atlases;
}
}  // namespace

GlyphAtlas& GlyphAtlas::For(const FontFace& face, int pixelSize) {
  auto& all = Atlases();
  auto key = std::make_pair(face, pixelSize);
  auto it = all.find(key);
  if (it == all.end()) it = all.emplace(key, std::make_unique<GlyphAtlas>(face, pixelSize)).first;
  return *it->second;
}

void GlyphAtlas::PublishAll() {
  for (auto& [key, atlas] : Atlases()) {
    for (size_t i = 0; i < atlas->pages_.size(); ++i) {
      if (atlas->dirty_[i]) {
        atlas->pages_[i]->Apply();
        atlas->dirty_[i] = false;
      }
    }
  }
}

namespace {
uint64_t& Generation() {
  static uint64_t g = 1;
  return g;
}
}  // namespace

void GlyphAtlas::ClearAll() {
  Atlases().clear();
  ++Generation();
}

uint64_t GlyphAtlas::generation() { return Generation(); }

GlyphAtlas::GlyphAtlas(const FontFace& face, int pixelSize) : face_(face), pixelSize_(pixelSize) {}

const AtlasGlyph* GlyphAtlas::Get(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  // A glyph that cannot be rendered or placed is stored as empty, so it is not tried again.
  if (it == glyphs_.end()) it = glyphs_.emplace(codepoint, Render(codepoint)).first;
  return it->second ? &*it->second : nullptr;
}

// Fills the last page in shelves, left to right, with a one-pixel gap around glyphs. On a new page
// a 10x12 glyph lands at (1, 1) and an 8x15 one at (12, 1); the next shelf starts at y = 1 + 15 +
// 1 = 17. Fails only for glyphs too big for an empty page.
bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
  if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
  if (pages_.empty() || shelfX_ + w + 1 > kPageSize) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (pages_.empty() || shelfY_ + h + 1 > kPageSize) {
    // Transparent white, not black, so bilinear filtering at glyph edges fades the alpha without
    // darkening the colour.
    pages_.push_back(Texture2D::Create(kPageSize, kPageSize, Color32(255, 255, 255, 0)));
    pages_.back()->set_filterMode(FilterMode::Bilinear);
    dirty_.push_back(true);
    shelfX_ = 1;
    shelfY_ = 1;
    shelfHeight_ = 0;
  }
  page = static_cast<int>(pages_.size()) - 1;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

std::optional<AtlasGlyph> GlyphAtlas::Render(char32_t codepoint) {
  std::optional<GlyphBitmap> bitmap = GlyphBitmap::Render(face_, pixelSize_, codepoint);
  if (!bitmap) return std::nullopt;
  AtlasGlyph g;
  if (!Place(bitmap->width, bitmap->height, g.page, g.x, g.y)) return std::nullopt;
  g.width = bitmap->width;
  g.height = bitmap->height;
  g.left = bitmap->left;
  g.top = bitmap->top;
  Texture2D& page = *pages_[static_cast<size_t>(g.page)];
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      // Pages count rows from the bottom; atlas rectangles from the top.
      page.SetPixel(g.x + x, kPageSize - 1 - (g.y + y), Color32(255, 255, 255, bitmap->At(x, y)));
    }
  }
  dirty_[static_cast<size_t>(g.page)] = true;
  page.Apply();
  return g;
}

}  // namespace engine
