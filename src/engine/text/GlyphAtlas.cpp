#include "engine/text/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>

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
  if (it == glyphs_.end()) it = glyphs_.emplace(codepoint, Render(codepoint)).first;
  return it->second ? &*it->second : nullptr;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
  if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
  if (pages_.empty() || shelfX_ + w + 1 > kPageSize) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (pages_.empty() || shelfY_ + h + 1 > kPageSize) {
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
  TTF_Font* font = FontLibrary::Open(face_, pixelSize_);
  if (font == nullptr || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint))) return std::nullopt;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance) != 0) return std::nullopt;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return std::nullopt;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (surface == nullptr) return std::nullopt;

  // SDL_ttf puts the pen origin at x = max(0, -minx) and the baseline at the ascent, pushed down
  // by whatever of the glyph rises above the ascent.
  int ascent = TTF_FontAscent(font);
  int originX = std::max(0, -minx);
  int baseline = ascent + std::max(0, maxy - ascent);

  // Crop to the ink.
  const auto* px = static_cast<const uint8_t*>(surface->pixels);
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  for (int y = 0; y < surface->h; ++y) {
    const uint8_t* row = px + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      if (row[x * 4 + 3] != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
  }
  std::optional<AtlasGlyph> result;
  if (x1 >= 0) {
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    AtlasGlyph g;
    if (Place(w, h, g.page, g.x, g.y)) {
      g.width = w;
      g.height = h;
      g.left = x0 - originX;
      g.top = baseline - y0;
      Texture2D& page = *pages_[static_cast<size_t>(g.page)];
      for (int y = 0; y < h; ++y) {
        const uint8_t* row = px + static_cast<ptrdiff_t>(y0 + y) * surface->pitch;
        for (int x = 0; x < w; ++x) {
          // Pages count rows from the bottom; atlas rectangles from the top.
          page.SetPixel(g.x + x, kPageSize - 1 - (g.y + y), Color32(255, 255, 255, row[(x0 + x) * 4 + 3]));
        }
      }
      dirty_[static_cast<size_t>(g.page)] = true;
      page.Apply();
      result = g;
    }
  }
  SDL_FreeSurface(surface);
  return result;
}

}  // namespace engine
