#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/text/FontLibrary.h"

namespace engine {

class SmuflFontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A glyph of a SMuFL music font: code point, bounding box, advance and anchors, all in staff
// spaces from the glyph's origin (the left end of its baseline).
struct SmuflGlyph {
  std::string name;
  char32_t codepoint = 0;
  Vector2 bBoxSW;
  Vector2 bBoxNE;
  float advance = 0.0f;
  std::map<std::string, Vector2> anchors;
};

// A music font (Bravura) with its SMuFL metadata, making sprites of glyphs by SMuFL name.
// One em of the font is four staff spaces.
class SmuflFont {
 public:
  // Throws SmuflFontError when a file is missing or its JSON is malformed.
  [[nodiscard]] static std::unique_ptr<SmuflFont> Load(const std::filesystem::path& fontFile,
                                                       const std::filesystem::path& metadataFile,
                                                       const std::filesystem::path& glyphNamesFile);
  // Bravura from the assets: "Fonts/Bravura" (set up from the npm package) and the glyph names
  // in "Fonts/SMuFL". Loaded on first use; throws SmuflFontError when it is not set up.
  [[nodiscard]] static SmuflFont& Bravura();

  [[nodiscard]] const std::string& fontName() const { return fontName_; }
  // The glyph by SMuFL name, or null.
  [[nodiscard]] const SmuflGlyph* Find(const std::string& name) const;
  // An engraving default ("stemThickness", "beamThickness", ...) in staff spaces, if present.
  [[nodiscard]] std::optional<float> EngravingDefault(const std::string& name) const;

  // A sprite of the glyph rasterised at `pixelsPerSpace`, sized so that a staff space is
  // `unitsPerSpace` world units. The pivot is the glyph's origin, or, when `bBoxPivot` is given,
  // that point of its bounding box (0,0 south-west, 1,1 north-east). Sprites share atlas pages
  // and are cached; drawn magnified or reduced, they are rasterised again for the size they are
  // shown at. Null for an unknown name or a glyph without ink.
  [[nodiscard]] std::shared_ptr<Sprite> CreateSprite(const std::string& name, float pixelsPerSpace, float unitsPerSpace = 1.0f,
                                                     std::optional<Vector2> bBoxPivot = std::nullopt);
  [[nodiscard]] const FontFace& face() const { return face_; }
  // The pivot in pixels from the bottom-left of a glyph bitmap (placement `left`, `top`) drawn at
  // `spacePx` pixels per staff space: the origin, or the given point of the bounding box.
  [[nodiscard]] static Vector2 PivotInBitmap(const SmuflGlyph& glyph, int left, int top, int height, float spacePx,
                                             std::optional<Vector2> bBoxPivot);

 private:
  FontFace face_;
  std::string fontName_;
  std::unordered_map<std::string, SmuflGlyph> glyphs_;
  std::map<std::string, float> engravingDefaults_;
  std::map<std::tuple<std::string, float, float, float, float>, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
