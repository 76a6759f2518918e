#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/TextInfo.h"
#include "engine/text/Utf8.h"

namespace engine {

class Sprite;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
enum class TextWrapping { NoWrap, Wrap };

struct TextSettings {
  float fontSize = 16.0f;
  Color color = Color::white();
  FontStyle style = FontStyle::Regular;
  std::vector<std::string> fonts = FontLibrary::DefaultChain();
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  TextWrapping wrapping = TextWrapping::Wrap;
  bool richText = true;
  // Extra space between lines in font units (em / 100), as the engine counts it.
  float lineSpacing = 0.0f;
  // Screen pixels per font unit where the text is drawn; above 0, characters are measured at
  // the pixel size their pictures are rasterised at, so spacing matches the glyphs exactly.
  float pixelsPerUnit = 0.0f;
  // Best fit: above 0, wrapped text in a rectangle with a width shrinks in steps, not below this
  // size, until no word is cut between its letters and the lines fit the rectangle's height (if it
  // has one).
  float minFontSize = 0.0f;
};

// Lays text out in a rectangle (its local units are font units: an em is `fontSize`). Rich
// text tags: <size=N>, <size=N%>, <color=#RRGGBB[AA]> or <color=name>, <b>, <i>, <sprite name="n">
// (or <sprite=n>), <link="id"> (or <link=id>), each closed by </tag> except sprite. Unknown tags
// stay as text. Lines wrap at spaces and between CJK characters when the rectangle's width is
// given and wrapping is on; a word wider than the whole line is cut where it overflows.
class TextLayout {
 public:
  // Lays out `text` with its top-left at rect's corner; `rect.width` <= 0 means no width (no
  // wrapping, alignment about x = rect.x).
  [[nodiscard]] static TextInfo Layout(std::string_view text, const TextSettings& settings, Rect rect);
  // Preferred size at a width (0 or less: unconstrained).
  [[nodiscard]] static Vector2 PreferredSize(std::string_view text, const TextSettings& settings, float width = 0.0f);
  // The link under a point, or -1.
  [[nodiscard]] static int FindIntersectingLink(const TextInfo& info, Vector2 point);
  // The character whose box holds a point, or -1.
  [[nodiscard]] static int FindIntersectingCharacter(const TextInfo& info, Vector2 point);

  // Sprites for <sprite> tags, by name.
  static void RegisterSprite(const std::string& name, std::shared_ptr<Sprite> sprite);
  [[nodiscard]] static std::shared_ptr<Sprite> FindSprite(const std::string& name);
};

}  // namespace engine
