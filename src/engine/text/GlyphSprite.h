#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/text/FontLibrary.h"

namespace engine {

// Sprites of single font glyphs (icon fonts), white ink on clear, centred pivot; tinted by the
// graphic that draws them.
class GlyphSprite {
 public:
  // The glyph at `pixelSize` pixels per em, named `name`; null when the face has no ink for it.
  [[nodiscard]] static std::shared_ptr<Sprite> Create(const FontFace& face, int pixelSize, char32_t codepoint, const std::string& name);
  // The same from the icon font; null when the icon font is not installed.
  [[nodiscard]] static std::shared_ptr<Sprite> Icon(char32_t codepoint, int pixelSize, const std::string& name);
};

}  // namespace engine
