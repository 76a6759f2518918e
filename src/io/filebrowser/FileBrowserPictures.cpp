/*
 * Draws the browser's small pictures in code instead of loading image files. Icons are copied
 * pixel by pixel from a glyph atlas page into a texture of their own and tinted on the way, and
 * the default set of them is shared through a weak cache. The cursors are drawn as polygons and
 * lines on a canvas, where later strokes cover earlier ones.
 */
#include "io/filebrowser/FileBrowserPictures.h"

#include <algorithm>

#include "editing/dialogs/pictures/PictureCanvas.h"
#include "engine/math/Color32.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/UIPalette.h"
#include "io/filebrowser/FileBrowserIcons.h"

namespace melodeck {

using engine::Color;
using engine::Vector2;

std::shared_ptr<engine::Sprite> FileBrowserPictures::Icon(char32_t codepoint, int pixels, Color color) {
  const auto face = engine::FontLibrary::Find(engine::FontLibrary::kIconFamily, engine::FontStyle::Regular);
  if (!face) return nullptr;
  engine::GlyphAtlas& atlas = engine::GlyphAtlas::For(*face, pixels);
  const engine::AtlasGlyph* glyph = atlas.Get(codepoint);
  if (glyph == nullptr) return nullptr;
  const engine::Texture2D& page = *atlas.page(glyph->page);
  // Starts fully transparent, because the loops below write just the glyph's rectangle and leave
  // the margin as it is.
  auto texture = engine::Texture2D::Create(pixels, pixels, engine::Color32::clear());
  const engine::Color32 tint(color);
  // Half the spare room goes on each side: a glyph 30 wide in 48 pixels starts at x = 9. The loops
  // also stop at the far edge of the square.
  const int offsetX = (pixels - glyph->width) / 2, offsetY = (pixels - glyph->height) / 2;
  for (int y = 0; y < glyph->height && y + offsetY < pixels; ++y) {
    for (int x = 0; x < glyph->width && x + offsetX < pixels; ++x) {
      // Atlas rectangles count rows from the top; textures from the bottom.
      const engine::Color32 ink = page.GetPixel(glyph->x + x, engine::GlyphAtlas::kPageSize - 1 - (glyph->y + y));
      engine::Color32 c = tint;
      // The glyph gives the coverage and the tint the colour: a tint alpha of 128 on ink of 255
      // gives 128, on ink of 100 gives 50. The product is computed as int, so it doesn't overflow
      // a byte.
      c.a = static_cast<uint8_t>(tint.a * ink.a / 255);
      texture->SetPixel(offsetX + x, pixels - 1 - (offsetY + y), c);
    }
  }
  texture->Apply();
  return engine::Sprite::Create(texture, {0.5f, 0.5f}, 100.0f);
}

std::shared_ptr<const FileBrowserIcons> FileBrowserPictures::DefaultIcons() {
  // Weak, so the icons live as long as some caller holds them; after the last one lets go, the
  // next call draws them again. A sprite in the set is null when the font lacks its glyph.
  static std::weak_ptr<const FileBrowserIcons> cached;
  if (auto icons = cached.lock()) return icons;
  constexpr int size = 48;
  const Color file = engine::UIPalette::secondaryText;
  auto icons = std::make_shared<FileBrowserIcons>();
  icons->DirectorySprite = Icon(Folder, size, engine::UIPalette::primary);
  icons->GenericFileSprite = Icon(GenericFile, size, file);
  icons->ExtensionSprites = {
      {Icon(TextFile, size, file), {".xml"}},
      {Icon(MusicXmlFile, size, file), {".musicxml"}},
      {Icon(CompressedFile, size, file), {".mxl"}},
      {Icon(MidiFile, size, file), {".mid", ".midi"}},
      {Icon(PdfFile, size, engine::UIPalette::danger), {".pdf"}},
  };
  cached = icons;
  return icons;
}

std::shared_ptr<engine::Texture2D> FileBrowserPictures::NormalCursor() {
  PictureCanvas canvas(32, 32);
  const Color ink = Color::FromBytes(0x1F, 0x24, 0x30);
  // The head and the tail, white with a dark outline.
  const std::vector<Vector2> head{{3, 3}, {3, 24}, {19, 19}};
  const std::vector<Vector2> tail{{9, 18}, {13.5f, 28}, {17, 26.5f}, {12.5f, 17}};
  canvas.Polygon(head, Color::white());
  canvas.Polygon(tail, Color::white());
  // One line around head and tail together, so no stroke crosses the arrow where they join. The
  // modulo below closes it from (19, 19) back to (3, 3).
  const std::vector<Vector2> outline{{3, 3}, {3, 24}, {8.5f, 19.5f}, {13.5f, 28}, {17, 26.5f}, {12.5f, 18.5f}, {19, 19}};
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
    canvas.Line(a.x, a.y, b.x, b.y, 1.5f, ink);
  }
  return canvas.ToSprite()->texture();
}

std::shared_ptr<engine::Texture2D> FileBrowserPictures::ResizeCursor() {
  PictureCanvas canvas(32, 32);
  // The order matters: the 4.5 wide white pass comes first, and the 2 wide ink pass over it leaves
  // 1.25 of white on either side.
  const Color ink = Color::FromBytes(0x1F, 0x24, 0x30);
  // White underneath, so the cursor shows on dark and light alike.
  for (const auto& [thickness, color] : {std::pair{4.5f, Color::white()}, std::pair{2.0f, ink}}) {
    canvas.Line(16, 7, 16, 25, thickness, color);
    canvas.Line(5, 16, 27, 16, thickness, color);
    canvas.Line(5, 16, 10, 11, thickness, color);
    canvas.Line(5, 16, 10, 21, thickness, color);
    canvas.Line(27, 16, 22, 11, thickness, color);
    canvas.Line(27, 16, 22, 21, thickness, color);
  }
  return canvas.ToSprite()->texture();
}

}  // namespace melodeck
