/*
 * Joins a music font file to its SMuFL metadata and turns named glyphs into sprites whose scale is
 * set in staff spaces. Load builds the glyph table from the names file first and then adds boxes,
 * advances and anchors to the entries it finds there. CreateSprite cuts a first sprite from a
 * shared atlas page, caches it, and attaches a source that can draw the same glyph again at
 * another resolution. Both routes use PivotInBitmap and the same scale formula, so the glyph keeps
 * its place and size when it is redrawn.
 */
#include "engine/text/SmuflFont.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/render/SpriteSource.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphBitmap.h"

namespace engine {

namespace {
Json ReadJson(const std::filesystem::path& file) {
  // Checked outside the try block so that this message is not wrapped in the "Cannot read" one;
  // parse and read errors are rethrown as SmuflFontError too.
  if (!FileSystem::Exists(file)) throw SmuflFontError("Music font file missing: " + file.string());
  try {
    return JsonText::Parse(FileSystem::ReadAllText(file));
  } catch (const std::exception& e) {
    throw SmuflFontError("Cannot read " + file.string() + ": " + e.what());
  }
}

// Anything but an array of exactly two numbers gives a default vector, so one bad metadata entry
// does not stop the font from loading.
Vector2 Point(const Json& j) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return {};
  return {j[0].get<float>(), j[1].get<float>()};
}

// "U+E050" -> 0xE050; 0 when malformed.
char32_t ParseCodepoint(const std::string& text) {
  if (text.size() < 3 || text[0] != 'U' || text[1] != '+') return 0;
  char32_t value = 0;
  // At most six digits are read, which cannot overflow 32 bits; characters after the eighth are
  // ignored.
  for (size_t i = 2; i < text.size() && i < 8; ++i) {
    char c = text[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return 0;
    value = value * 16 + static_cast<char32_t>(d);
  }
  return value <= 0x10FFFF ? value : 0;
}

// The glyph drawn into a texture of its own at the resolution it is shown at.
class GlyphSource : public SpriteSource {
 public:
  GlyphSource(FontFace face, SmuflGlyph glyph, float unitsPerSpace, std::optional<Vector2> bBoxPivot)
      : face_(std::move(face)), glyph_(std::move(glyph)), unitsPerSpace_(unitsPerSpace), bBoxPivot_(bBoxPivot) {}

  // Called with the resolution the sprite is shown at; null when the glyph cannot be rendered or
  // has no ink.
  [[nodiscard]] std::shared_ptr<Sprite> Rasterise(Vector2 pixelsPerUnit) const override {
    // The larger axis decides, so a glyph stretched unevenly is not short of pixels in either
    // direction.
    float pixelsPerSpace = std::max(pixelsPerUnit.x, pixelsPerUnit.y) * unitsPerSpace_;
    // An em is four staff spaces: 12.5 pixels per space gives an em of 50. The upper clamp leaves
    // room for glyphs larger than their em.
    int em = std::clamp(static_cast<int>(std::lround(pixelsPerSpace * 4.0f)), 4, kMaxTextureSide / 2);
    std::optional<GlyphBitmap> bitmap = GlyphBitmap::Render(face_, em, glyph_.codepoint);
    if (!bitmap) return nullptr;
    auto texture = Texture2D::Create(bitmap->width, bitmap->height);
    for (int y = 0; y < bitmap->height; ++y) {
      for (int x = 0; x < bitmap->width; ++x) {
        // Bitmap rows run from the top and texture rows from the bottom, so in a bitmap 10 high
        // row 0 goes to y 9.
        texture->SetPixel(x, bitmap->height - 1 - y, Color32(255, 255, 255, bitmap->At(x, y)));
      }
    }
    texture->Apply();
    // Taken back from the rounded and clamped em, not from pixelsPerSpace, so that pivot and scale
    // match the pixels really drawn.
    float spacePx = static_cast<float>(em) / 4.0f;
    Vector2 pivotPx = SmuflFont::PivotInBitmap(glyph_, bitmap->left, bitmap->top, bitmap->height, spacePx, bBoxPivot_);
    // The pivot is a fraction of the bitmap. Dividing spacePx by unitsPerSpace keeps the world
    // size the same whatever em was chosen.
    auto sprite = Sprite::Create(texture, {pivotPx.x / static_cast<float>(bitmap->width), pivotPx.y / static_cast<float>(bitmap->height)},
                                 spacePx / unitsPerSpace_);
    sprite->set_name(glyph_.name);
    return sprite;
  }

 private:
  FontFace face_;
  SmuflGlyph glyph_;
  float unitsPerSpace_;
  std::optional<Vector2> bBoxPivot_;
};
}  // namespace

Vector2 SmuflFont::PivotInBitmap(const SmuflGlyph& glyph, int left, int top, int height, float spacePx,
                                 std::optional<Vector2> bBoxPivot) {
  // The glyph's origin in the bitmap, from its bottom-left corner.
  Vector2 origin{static_cast<float>(-left), static_cast<float>(height - top)};
  if (!bBoxPivot) return origin;
  // With a box from (0, -0.5) to (1.2, 0.5), the pivot (0.5, 0.5) gives (0.6, 0) spaces, which at
  // 10 pixels per space lies 6 pixels right of the origin.
  Vector2 p = glyph.bBoxSW + Vector2::Scale(glyph.bBoxNE - glyph.bBoxSW, *bBoxPivot);
  return origin + p * spacePx;
}

std::unique_ptr<SmuflFont> SmuflFont::Load(const std::filesystem::path& fontFile, const std::filesystem::path& metadataFile,
                                           const std::filesystem::path& glyphNamesFile) {
  if (!FileSystem::Exists(fontFile)) throw SmuflFontError("Music font file missing: " + fontFile.string());
  Json names = ReadJson(glyphNamesFile);
  Json meta = ReadJson(metadataFile);
  if (!names.is_object() || !meta.is_object()) throw SmuflFontError("Music font metadata is not a JSON object");
  auto font = std::make_unique<SmuflFont>();
  font->face_ = FontFace{fontFile, 0, FontStyle::Regular, "SMuFL"};
  if (meta.contains("fontName") && meta["fontName"].is_string()) font->fontName_ = meta["fontName"].get<std::string>();
  for (const auto& [name, entry] : names.items()) {
    if (!entry.is_object() || !entry.contains("codepoint") || !entry["codepoint"].is_string()) continue;
    char32_t cp = ParseCodepoint(entry["codepoint"].get<std::string>());
    // Entries without a usable code point are left out, so Find returns null for them. Box,
    // advance and anchors stay at zero or empty until the metadata supplies them.
    if (cp != 0) font->glyphs_[name] = SmuflGlyph{name, cp, {}, {}, 0.0f, {}};
  }
  // Runs over one metadata section and hands over the values whose glyph is already in the table,
  // so the names must be loaded before this is used. An absent section is passed over.
  auto each = [&](const char* section, auto&& apply) {
    if (!meta.contains(section) || !meta[section].is_object()) return;
    for (const auto& [name, value] : meta[section].items()) {
      auto it = font->glyphs_.find(name);
      if (it != font->glyphs_.end()) apply(it->second, value);
    }
  };
  each("glyphBBoxes", [](SmuflGlyph& g, const Json& v) {
    if (!v.is_object()) return;
    if (v.contains("bBoxSW")) g.bBoxSW = Point(v["bBoxSW"]);
    if (v.contains("bBoxNE")) g.bBoxNE = Point(v["bBoxNE"]);
  });
  each("glyphAdvanceWidths", [](SmuflGlyph& g, const Json& v) {
    if (v.is_number()) g.advance = v.get<float>();
  });
  each("glyphsWithAnchors", [](SmuflGlyph& g, const Json& v) {
    if (!v.is_object()) return;
    for (const auto& [anchor, p] : v.items()) g.anchors[anchor] = Point(p);
  });
  if (meta.contains("engravingDefaults") && meta["engravingDefaults"].is_object()) {
    for (const auto& [name, v] : meta["engravingDefaults"].items()) {
      if (v.is_number()) font->engravingDefaults_[name] = v.get<float>();
    }
  }
  return font;
}

SmuflFont& SmuflFont::Bravura() {
  static std::unique_ptr<SmuflFont> bravura;
  // If Load throws, the pointer stays null and the next call tries again.
  if (!bravura) {
    const auto& assets = Paths::assetsPath();
    bravura = Load(assets / "Fonts/Bravura/bravura.otf", assets / "Fonts/Bravura/metadata.json",
                   assets / "Fonts/SMuFL/glyphnames.json");
  }
  return *bravura;
}

const SmuflGlyph* SmuflFont::Find(const std::string& name) const {
  auto it = glyphs_.find(name);
  return it != glyphs_.end() ? &it->second : nullptr;
}

std::optional<float> SmuflFont::EngravingDefault(const std::string& name) const {
  auto it = engravingDefaults_.find(name);
  return it != engravingDefaults_.end() ? std::optional<float>(it->second) : std::nullopt;
}

std::shared_ptr<Sprite> SmuflFont::CreateSprite(const std::string& name, float pixelsPerSpace, float unitsPerSpace,
                                                std::optional<Vector2> bBoxPivot) {
  const SmuflGlyph* glyph = Find(name);
  if (glyph == nullptr || !(pixelsPerSpace > 0) || !(unitsPerSpace > 0)) return nullptr;
  // The value -1e9 marks "no pivot given", which keeps that case apart from an explicit pivot of
  // (0, 0).
  auto key = std::make_tuple(name, pixelsPerSpace, unitsPerSpace, bBoxPivot ? bBoxPivot->x : -1e9f, bBoxPivot ? bBoxPivot->y : -1e9f);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;

  int em = static_cast<int>(std::lround(pixelsPerSpace * 4.0f));
  GlyphAtlas& atlas = GlyphAtlas::For(face_, em);
  const AtlasGlyph* g = atlas.Get(glyph->codepoint);
  // The null is cached as well, so a glyph without ink is not looked up in the atlas again.
  if (g == nullptr) return sprites_[key] = nullptr;
  float spacePx = static_cast<float>(em) / 4.0f;
  Vector2 pivotPx = PivotInBitmap(*glyph, g->left, g->top, g->height, spacePx, bBoxPivot);
  constexpr int P = GlyphAtlas::kPageSize;
  Rect rect(static_cast<float>(g->x), static_cast<float>(P - g->y - g->height), static_cast<float>(g->width),
            static_cast<float>(g->height));
  auto sprite = Sprite::Create(atlas.page(g->page), rect,
                               {pivotPx.x / static_cast<float>(g->width), pivotPx.y / static_cast<float>(g->height)},
                               spacePx / unitsPerSpace);
  sprite->set_name(name);
  // The source holds its own copies of the face and glyph, so it does not depend on this font
  // staying alive.
  sprite->set_source(std::make_shared<GlyphSource>(face_, *glyph, unitsPerSpace, bBoxPivot));
  return sprites_[key] = sprite;
}

}  // namespace engine
