#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/text/FontLibrary.h"

namespace engine {

class Sprite;

// One laid-out character (tags are not characters). Boxes are in the text's local units:
// x from the pen position to the pen plus the advance, y from the line's descender to its
// ascender; `origin` is the pen position on the baseline.
struct TextCharacterInfo {
  char32_t character = 0;
  int sourceIndex = 0;  // byte offset in the text
  int lineNumber = 0;
  int linkIndex = -1;
  bool isVisible = false;  // has ink (not white space)
  float pointSize = 0.0f;
  FontStyle style = FontStyle::Regular;
  Color color = Color::white();
  Vector2 origin;
  float advance = 0.0f;
  float baseLine = 0.0f;
  float ascender = 0.0f;
  float descender = 0.0f;
  Vector2 bottomLeft;
  Vector2 topRight;
  // The font that draws it (one of those FontLibrary keeps), or the sprite of a <sprite> tag.
  const FontFace* face = nullptr;
  std::shared_ptr<Sprite> sprite;
};

struct TextLineInfo {
  int firstCharacterIndex = 0;
  int lastCharacterIndex = -1;
  int characterCount = 0;
  float width = 0.0f;  // up to the end of the last character that is not white space
  float ascender = 0.0f;
  float descender = 0.0f;
  float baseline = 0.0f;
  float lineHeight = 0.0f;
};

struct TextLinkInfo {
  std::string id;
  int firstCharacterIndex = 0;
  int length = 0;
};

// The result of a layout: characters, lines and links, the preferred size (unwrapped width,
// height at the wrapping width) and the bounds of the drawn characters.
struct TextInfo {
  std::vector<TextCharacterInfo> characters;
  std::vector<TextLineInfo> lines;
  std::vector<TextLinkInfo> links;
  float preferredWidth = 0.0f;
  float preferredHeight = 0.0f;
  Rect textBounds;
  // The text without tags.
  std::u32string parsedText;
};

}  // namespace engine
