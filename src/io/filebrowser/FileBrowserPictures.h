#pragma once

#include <memory>

#include "engine/math/Color.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace melodeck {

struct FileBrowserIcons;

// The file browser's pictures: icons from the icon font, and the two cursors we draw.
class FileBrowserPictures {
 public:
  // Icon code points of the icon font.
  static constexpr char32_t Folder = 0xE2C7;
  static constexpr char32_t GenericFile = 0xE24D;
  static constexpr char32_t TextFile = 0xE873;
  static constexpr char32_t MusicXmlFile = 0xE030;
  static constexpr char32_t CompressedFile = 0xE03D;
  static constexpr char32_t MidiFile = 0xE405;
  static constexpr char32_t PdfFile = 0xE415;
  static constexpr char32_t ArrowForward = 0xE5C8;

  // The glyph, centred on a square `pixels` a side, in `color`; null when the font lacks it.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Icon(char32_t codepoint, int pixels, engine::Color color);
  // Folders, plain files and one picture per extension (.xml .musicxml .mxl .mid .midi .pdf).
  [[nodiscard]] static std::shared_ptr<const FileBrowserIcons> DefaultIcons();
  // An arrow pointer with its tip at (3, 3), and a double arrow across a bar centred at
  // (16, 16); 32 x 32.
  [[nodiscard]] static std::shared_ptr<engine::Texture2D> NormalCursor();
  [[nodiscard]] static std::shared_ptr<engine::Texture2D> ResizeCursor();
};

}  // namespace melodeck
