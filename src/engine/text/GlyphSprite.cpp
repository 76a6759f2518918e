/*
 * Makes sprites that are windows onto shared atlas pages, so glyphs of one face and size need no
 * texture of their own.
 */
#include "engine/text/GlyphSprite.h"

#include "engine/text/GlyphAtlas.h"

namespace engine {

std::shared_ptr<Sprite> GlyphSprite::Create(const FontFace& face, int pixelSize, char32_t codepoint, const std::string& name) {
  if (pixelSize <= 0) return nullptr;
  GlyphAtlas& atlas = GlyphAtlas::For(face, pixelSize);
  const AtlasGlyph* g = atlas.Get(codepoint);
  if (g == nullptr) return nullptr;
  constexpr int P = GlyphAtlas::kPageSize;
  // The atlas counts rows from the top, the sprite rectangle from the bottom: y 10 with height 20
  // becomes 1024 - 10 - 20 = 994.
  const Rect rect(static_cast<float>(g->x), static_cast<float>(P - g->y - g->height), static_cast<float>(g->width),
                  static_cast<float>(g->height));
  // Passing pixelSize as the pixels per unit makes one em one world unit.
  auto sprite = Sprite::Create(atlas.page(g->page), rect, {0.5f, 0.5f}, static_cast<float>(pixelSize));
  sprite->set_name(name);
  return sprite;
}

std::shared_ptr<Sprite> GlyphSprite::Icon(char32_t codepoint, int pixelSize, const std::string& name) {
  const std::optional<FontFace> face = FontLibrary::Find(FontLibrary::kIconFamily, FontStyle::Regular);
  if (!face) return nullptr;
  return Create(*face, pixelSize, codepoint, name);
}

}  // namespace engine
