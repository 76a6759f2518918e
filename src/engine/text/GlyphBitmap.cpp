/*
 * Draws one code point with SDL_ttf and keeps just the alpha of its ink, with offsets that let a
 * caller put the crop back at the pen position. The face is opened at the wanted size, the glyph
 * is drawn in white, converted to a fixed byte order, scanned for its inked rectangle and copied
 * out row by row. A failed step or an empty scan gives an empty optional.
 */
#include "engine/text/GlyphBitmap.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

std::optional<GlyphBitmap> GlyphBitmap::Render(const FontFace& face, int pixelSize, char32_t codepoint) {
  TTF_Font* font = FontLibrary::Open(face, pixelSize);
  if (font == nullptr || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint))) return std::nullopt;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance) != 0) return std::nullopt;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return std::nullopt;
  // RGBA32 puts the bytes in the order R, G, B, A on either endianness, so alpha can be read at x
  // * 4 + 3 below.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (surface == nullptr) return std::nullopt;

  // SDL_ttf puts the pen origin at x = max(0, -minx) and the baseline at the ascent, pushed down
  // by whatever of the glyph rises above the ascent.
  int ascent = TTF_FontAscent(font);
  int originX = std::max(0, -minx);
  int baseline = ascent + std::max(0, maxy - ascent);

  const auto* px = static_cast<const uint8_t*>(surface->pixels);
  // The bounds start inverted, so x1 is still -1 after the scan when no pixel has ink, as for a
  // space.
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
  std::optional<GlyphBitmap> result;
  if (x1 >= 0) {
    GlyphBitmap g;
    g.width = x1 - x0 + 1;
    g.height = y1 - y0 + 1;
    g.left = x0 - originX;
    // Rows count down while top counts up: with the baseline at row 50 and the first ink in row
    // 12, top is 38.
    g.top = baseline - y0;
    g.alpha.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    for (int y = 0; y < g.height; ++y) {
      const uint8_t* row = px + static_cast<ptrdiff_t>(y0 + y) * surface->pitch;
      for (int x = 0; x < g.width; ++x) {
        g.alpha[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] = row[(x0 + x) * 4 + 3];
      }
    }
    result = std::move(g);
  }
  SDL_FreeSurface(surface);
  return result;
}

}  // namespace engine
