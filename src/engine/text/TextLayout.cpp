/*
 * Lays out rich text: it turns a UTF-8 string with tags into positioned characters, lines and
 * links. LayoutAt runs the stages in order: Parse strips tags and stamps size, style, colour and
 * link on each glyph, Measure resolves fonts and advances, BreakLines splits the glyphs, and the
 * rest places lines in the rectangle. Layout repeats this at smaller sizes when best fit is on.
 * Positions have y pointing up, so later lines have lower baselines. Sprites named in tags come
 * from a registry shared by all layouts, and must be registered before the text is laid out.
 */
#include "engine/text/TextLayout.h"
#include "engine/text/TextGeometry.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr int kMetricSize = 64;  // pixel size the layout measures at, scaled to the point size
constexpr float kFitStep = 0.5f;  // how far best fit shrinks the text per try

// A static local is built on first use, so sprites can be registered during static initialisation
// too.
std::map<std::string, std::shared_ptr<Sprite>>& SpriteRegistry() {
  static std::map<std::string, std::shared_ptr<Sprite>> sprites;
  return sprites;
}

// The ranges also take in ideographic and full-width punctuation, which is why MayBreakBefore
// still has to test the marks that may not start or end a line.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// The newline is not counted as a space; callers handle it separately.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

// Punctuation that never starts a line (closing marks, stops, commas) and that never ends one
// (opening marks), as Chinese and Japanese set them.
bool IsNoLineStart(char32_t c) {
  static constexpr std::u32string_view kMarks =
      U"\u3002\uFF0C\u3001\uFF0E\uFF01\uFF1F\uFF1B\uFF1A\u300B\u300D\u300F\u3011\u3015\u3009\u3017\uFF09\uFF3D\uFF5D"
      U"\u201D\u2019\u2026\u30FC\u00B7\u30FB,.;:!?)]}";
  return kMarks.find(c) != std::u32string_view::npos;
}

bool IsNoLineEnd(char32_t c) {
  static constexpr std::u32string_view kMarks = U"\u300A\u300C\u300E\u3010\u3014\u3008\u3016\uFF08\uFF3B\uFF5B\u201C\u2018([{";
  return kMarks.find(c) != std::u32string_view::npos;
}


struct Metrics {
  float ascent = 0.8f, descent = -0.2f, lineSkip = 1.2f;  // per em
};

// Values are per em: an ascent of 48 pixels at size 64 becomes 0.75. Without a usable face the
// defaults of Metrics apply, so lines still get a height.
Metrics FaceMetrics(const std::optional<FontFace>& face) {
  Metrics m;
  if (!face) return m;
  TTF_Font* font = FontLibrary::Open(*face, kMetricSize);
  if (font == nullptr) return m;
  m.ascent = static_cast<float>(TTF_FontAscent(font)) / kMetricSize;
  m.descent = static_cast<float>(TTF_FontDescent(font)) / kMetricSize;
  m.lineSkip = static_cast<float>(TTF_FontLineSkip(font)) / kMetricSize;
  return m;
}

// The first face of the chain that has the character.
std::optional<FontFace> Resolve(const std::vector<std::string>& chain, FontStyle style, char32_t c) {
  // Private-use code points are icons: the icon font answers first when the chain has it.
  if (c >= 0xE000 && c <= 0xF8FF && std::find(chain.begin(), chain.end(), FontLibrary::kIconFamily) != chain.end()) {
    auto face = FontLibrary::Find(FontLibrary::kIconFamily, FontStyle::Regular);
    TTF_Font* font = face ? FontLibrary::Open(*face, kMetricSize) : nullptr;
    if (font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return face;
  }
  // Order in the chain is priority; a family that is not found, cannot be opened or lacks the
  // character passes the turn to the next.
  for (const auto& family : chain) {
    auto face = FontLibrary::Find(family, style);
    if (!face) continue;
    TTF_Font* font = FontLibrary::Open(*face, kMetricSize);
    if (font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return face;
  }
  return std::nullopt;
}

// Takes the first family found, whatever characters it has, so line metrics do not change with the
// text.
std::optional<FontFace> Primary(const std::vector<std::string>& chain, FontStyle style) {
  for (const auto& family : chain) {
    if (auto face = FontLibrary::Find(family, style)) return face;
  }
  return std::nullopt;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
  return s;
}

// The whole string must be a number: "12px" is refused, and Parse then leaves the tag in the text.
// from_chars ignores the locale, so the decimal sign is always a point.
std::optional<float> ParseFloat(std::string_view s) {
  float v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<Color> ParseColor(std::string_view s) {
  s = Trim(s);
  // The named colours below are matched in lower case, since Parse lowers the tag name but not its
  // value.
  if (!s.empty() && s.front() == '#') return Color::FromHex(s);
  static const std::map<std::string_view, Color> named = {
      {"red", {1, 0, 0, 1}},      {"green", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},     {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.125f, 0.94f, 1}},
  };
  if (auto it = named.find(s); it != named.end()) return it->second;
  return std::nullopt;
}

// A character or inline sprite between the stages: Parse fills all but face and advance, which
// Measure sets later.
struct Glyph {
  char32_t c;
  int source;
  float size;
  FontStyle style;
  Color color;
  int link;
  const FontFace* face = nullptr;
  std::shared_ptr<Sprite> sprite;
  float advance = 0;
};

struct Parsed {
  std::vector<Glyph> glyphs;
  std::vector<TextLinkInfo> links;
};

// Sizes and colours are stacks whose bottom entry is the text's own setting and is never popped,
// so back() is valid throughout and surplus closing tags do no harm. Bold and italic are counters
// with the same kind of floor.
Parsed Parse(std::string_view text, const TextSettings& s) {
  Parsed out;
  std::vector<int> offsets;
  std::u32string chars = DecodeUtf8(text, &offsets);
  std::vector<float> sizes{s.fontSize};
  std::vector<Color> colors{s.color};
  // The text's own style counts as an open <b> or <i> that no closing tag ends.
  const int baseBold = HasStyle(s.style, FontStyle::Bold) ? 1 : 0;
  const int baseItalic = HasStyle(s.style, FontStyle::Italic) ? 1 : 0;
  int bold = baseBold, italic = baseItalic;
  int link = -1;
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    if (s.richText && c == U'<') {
      size_t close = chars.find(U'>', i + 1);
      // A '<' opens a tag only if a '>' follows fewer than 256 characters later; otherwise it is
      // printed like other text.
      if (close != std::u32string::npos && close - i < 256) {
        std::string tag;
        // Each non-ASCII character becomes one '?', so it cannot match a tag name.
        for (size_t k = i + 1; k < close; ++k) tag.push_back(chars[k] < 128 ? static_cast<char>(chars[k]) : '?');
        std::string_view t = tag;
        auto eq = t.find('=');
        // The name ends at the first '=' or space. When one is missing, npos is the larger value
        // and min picks the other: "size=20" gives "size", and "/b" stays whole.
        std::string name(t.substr(0, std::min(eq, t.find(' '))));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        std::string_view value = eq == std::string_view::npos ? std::string_view() : Trim(t.substr(eq + 1));
        bool handled = true;
        if (name == "b") {
          ++bold;
        } else if (name == "/b") {
          bold = std::max(baseBold, bold - 1);
        } else if (name == "i") {
          ++italic;
        } else if (name == "/i") {
          italic = std::max(baseItalic, italic - 1);
        } else if (name == "size" && !value.empty()) {
          bool percent = value.back() == '%';
          auto v = ParseFloat(percent ? value.substr(0, value.size() - 1) : value);
          if (v) {
            // A percentage refers to the base font size, not to the enclosing tag: 50% in text of
            // size 24 is 12 even inside a size of 40. Best fit therefore shrinks percentages along
            // with the text, but not absolute sizes.
            sizes.push_back(percent ? s.fontSize * *v / 100.0f : *v);
          } else {
            handled = false;
          }
        } else if (name == "/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else if (name == "color") {
          if (auto col = ParseColor(value)) {
            colors.push_back(*col);
          } else {
            handled = false;
          }
        } else if (name == "/color") {
          if (colors.size() > 1) colors.pop_back();
        } else if (name == "link") {
          link = static_cast<int>(out.links.size());
          out.links.push_back({std::string(value), 0, 0});
          // Links count in glyphs, not bytes. The length is filled in at the closing tag or, for a
          // link left open, after the loop.
          out.links.back().firstCharacterIndex = static_cast<int>(out.glyphs.size());
        } else if (name == "/link") {
          if (link >= 0) out.links[static_cast<size_t>(link)].length = static_cast<int>(out.glyphs.size()) - out.links[static_cast<size_t>(link)].firstCharacterIndex;
          link = -1;
        } else if (name == "sprite") {
          std::string_view spriteName = value;
          // Accepts both the short form sprite=gem and the form sprite name="gem"; in the latter
          // the name ends at the next space or quote.
          if (auto n = t.find("name="); n != std::string_view::npos) {
            spriteName = Trim(t.substr(n + 5));
            spriteName = spriteName.substr(0, spriteName.find_first_of(" \"'"));
          }
          // An unknown sprite draws nothing and takes no room.
          auto sprite = TextLayout::FindSprite(std::string(spriteName));
          if (!sprite) {
            i = close;
            continue;
          }
          FontStyle style = (bold > 0 ? FontStyle::Bold : FontStyle::Regular) | (italic > 0 ? FontStyle::Italic : FontStyle::Regular);
          // U+FFFC, the object replacement character, stands for the sprite in the parsed text,
          // and the source offset is that of the tag's '<'.
          out.glyphs.push_back({0xFFFC, offsets[i], sizes.back(), style, colors.back(), link, nullptr, sprite});
        } else {
          // An unknown or malformed tag is not skipped: control falls through, the '<' is added as
          // a glyph and the rest follows character by character.
          handled = false;
        }
        if (handled) {
          i = close;
          continue;
        }
      }
    }
    // Dropping the carriage return makes CR LF count as a single line break.
    if (c == U'\r') continue;
    FontStyle style = (bold > 0 ? FontStyle::Bold : FontStyle::Regular) | (italic > 0 ? FontStyle::Italic : FontStyle::Regular);
    out.glyphs.push_back({c, offsets[i], sizes.back(), style, colors.back(), link, nullptr, nullptr});
  }
  if (link >= 0) out.links[static_cast<size_t>(link)].length = static_cast<int>(out.glyphs.size()) - out.links[static_cast<size_t>(link)].firstCharacterIndex;
  return out;
}

// Must run before BreakLines, which reads the advances. The previous glyph is tracked for kerning
// and forgotten after a sprite, a newline or a character without a font, so no pair is kerned
// across those.
void Measure(std::vector<Glyph>& glyphs, const TextSettings& s) {
  Glyph* prev = nullptr;
  for (auto& g : glyphs) {
    if (g.sprite) {
      Vector2 size = g.sprite->size();
      // The sprite is scaled to the glyph size in height and keeps its proportions: 32 by 16 at
      // size 20 is 40 wide.
      g.advance = size.y > 0 ? g.size * size.x / size.y : g.size;
      prev = nullptr;
      continue;
    }
    if (g.c == U'\n') {
      prev = nullptr;
      continue;
    }
    const std::optional<FontFace> face = Resolve(s.fonts, g.style, g.c);
    g.face = face ? FontLibrary::Keep(*face) : nullptr;
    if (g.face == nullptr) {
      // A character no font has takes half an em of room, but LayoutAt marks it invisible because
      // its face is null.
      g.advance = g.size * 0.5f;
      prev = nullptr;
      continue;
    }
    // With pixelsPerUnit set, measuring uses the raster size that TextGeometry::Build picks for
    // the same scale, so advances agree with the glyphs drawn. Otherwise one fixed size gives
    // advances that simply scale with the text.
    const int pixels = s.pixelsPerUnit > 0.0f ? TextGeometry::RasterSize(g.size * s.pixelsPerUnit) : kMetricSize;
    TTF_Font* font = FontLibrary::Open(*g.face, pixels);
    int minx, maxx, miny, maxy, adv = 0;
    if (font != nullptr) TTF_GlyphMetrics32(font, static_cast<Uint32>(g.c), &minx, &maxx, &miny, &maxy, &adv);
    // Size 16 measured at 64 pixels gives 0.25, so an advance of 36 pixels becomes 9 units.
    float scale = g.size / static_cast<float>(pixels);
    g.advance = static_cast<float>(adv) * scale;
    // A kerning value holds within one face at one size, so a change of either skips it.
    if (prev != nullptr && prev->face == g.face && prev->size == g.size && font != nullptr) {
      int kern = TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(prev->c), static_cast<Uint32>(g.c));
      // Kerning belongs to the previous character's advance.
      prev->advance += static_cast<float>(kern) * scale;
    }
    prev = &g;
  }
}

struct Line {
  size_t first = 0;
  size_t end = 0;  // one past the last
  float width = 0;
  bool cutInWord = false;  // ends between two letters: of a word too wide for a line, or of ideographs
};

// Trailing spaces do not count, but spaces between words do, because visible catches up with w at
// the next character that is not a space. Centring and right alignment depend on this.
float LineWidth(const std::vector<Glyph>& glyphs, size_t first, size_t end) {
  float w = 0, visible = 0;
  for (size_t i = first; i < end; ++i) {
    if (glyphs[i].c == U'\n') continue;
    w += glyphs[i].advance;
    if (!IsSpace(glyphs[i].c)) visible = w;
  }
  return visible;
}

// Whether a line may end before glyph i: after a space, or next to an ideograph but never
// between a punctuation mark and the character it belongs to (and, see BreakLines, never inside a
// book title).
bool MayBreakBefore(const std::vector<Glyph>& glyphs, size_t i) {
  // Needs i of at least 1, which BreakLines ensures by testing i > first beforehand.
  const char32_t previous = glyphs[i - 1].c;
  const char32_t c = glyphs[i].c;
  if (!IsSpace(previous) && !IsCjk(previous) && !IsCjk(c)) return false;
  if (IsSpace(previous)) return true;
  // Here one neighbour is an ideograph. A space is kept on the line it follows, so the break comes
  // after it rather than before.
  return !IsSpace(c) && !IsNoLineStart(c) && !IsNoLineEnd(previous);
}

// For each glyph, whether it lies inside book-title marks (《…》), whose title a line keeps whole.
std::vector<bool> InsideTitles(const std::vector<Glyph>& glyphs) {
  std::vector<bool> inside(glyphs.size(), false);
  int depth = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    // A closing mark lowers the depth before the glyph is recorded and an opening mark raises it
    // afterwards, so a break before the opening mark of an outer title stays possible. A newline
    // resets the depth, so an unclosed title does not affect later lines.
    if (glyphs[i].c == U'\u300B' || glyphs[i].c == U'\n') depth = glyphs[i].c == U'\n' ? 0 : std::max(0, depth - 1);
    inside[i] = depth > 0;
    if (glyphs[i].c == U'\u300A') ++depth;
  }
  return inside;
}

// Fills lines greedily, remembering the last permitted break. The lines cover the glyphs without
// gaps, as newlines and trailing spaces belong to the line they end; a maxWidth of 0 breaks at
// newlines alone.
std::vector<Line> BreakLines(const std::vector<Glyph>& glyphs, float maxWidth) {
  const std::vector<bool> insideTitle = InsideTitles(glyphs);
  std::vector<Line> lines;
  size_t first = 0;
  float x = 0;
  size_t breakAt = 0;  // a line may end before this index (0: nowhere yet)
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    if (g.c == U'\n') {
      lines.push_back({first, i + 1, LineWidth(glyphs, first, i)});
      first = i + 1;
      x = 0;
      breakAt = 0;
      continue;
    }
    if (i > first && !insideTitle[i] && MayBreakBefore(glyphs, i)) breakAt = i;
    // Spaces may hang over the edge. The test i > first gives each line at least one glyph, so a
    // glyph wider than the box cannot stall the loop. The small tolerance keeps rounding from
    // wrapping text in a box of exactly its own width.
    bool overflow = maxWidth > 0 && !IsSpace(g.c) && x + g.advance > maxWidth + 1e-3f && i > first;
    if (overflow) {
      // No permitted break lies inside this line, so the cut must fall at the current glyph.
      const bool inWord = breakAt <= first;
      size_t cut = inWord ? i : breakAt;
      // A forced cut still keeps punctuation with its characters, giving up a title first.
      if (inWord) {
        while (cut > first + 1 && (IsNoLineStart(glyphs[cut].c) || IsNoLineEnd(glyphs[cut - 1].c))) --cut;
      }
      // Ideographs break without a space; best fit still counts that as a cut word.
      const bool betweenLetters = inWord || !IsSpace(glyphs[cut - 1].c);
      lines.push_back({first, cut, LineWidth(glyphs, first, cut), betweenLetters});
      first = cut;
      x = 0;
      // Glyphs between the cut and i move to the new line, so their width is added up again. With
      // advances of 10 and a width of 55, "abc def" overflows at 'e', is cut before 'd', and x
      // restarts at 10.
      for (size_t k = first; k < i; ++k) x += glyphs[k].advance;
      breakAt = 0;
    }
    x += g.advance;
  }
  // Added even when empty, so empty text has one line and a final newline opens another.
  lines.push_back({first, glyphs.size(), LineWidth(glyphs, first, glyphs.size())});
  return lines;
}

// One full pass at the font size given. It reports through cutInWord whether some line was cut
// between letters, which Layout uses to decide on a smaller size.
TextInfo LayoutAt(std::string_view text, const TextSettings& s, Rect rect, bool& cutInWord) {
  TextInfo info;
  Parsed parsed = Parse(text, s);
  Measure(parsed.glyphs, s);
  const auto& glyphs = parsed.glyphs;
  info.links = std::move(parsed.links);

  bool wrap = s.wrapping == TextWrapping::Wrap && rect.width > 0;
  std::vector<Line> lines = BreakLines(glyphs, wrap ? rect.width : 0.0f);
  cutInWord = std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.cutInWord; });
  // Breaking again without a limit gives the unwrapped width, that of the widest line between
  // newlines.
  for (const auto& l : BreakLines(glyphs, 0.0f)) info.preferredWidth = std::max(info.preferredWidth, l.width);

  // Line metrics from the chain's first font at the line's largest size.
  Metrics primary = FaceMetrics(Primary(s.fonts, s.style));
  // lineSpacing is in hundredths of the font size: 10 at size 20 adds 2 units between lines.
  float extraGap = s.lineSpacing * s.fontSize / 100.0f;
  float y = 0;  // baseline, relative to the block's top
  float blockBottom = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    // A line without glyphs, such as the one after a final newline, takes the base size.
    float size = l.first < l.end ? 0.0f : s.fontSize;
    for (size_t i = l.first; i < l.end; ++i) size = std::max(size, glyphs[i].size);
    if (size == 0) size = s.fontSize;
    TextLineInfo line;
    line.ascender = primary.ascent * size;
    line.descender = primary.descent * size;
    line.lineHeight = primary.lineSkip * size;
    if (li == 0) {
      y = -line.ascender;
    } else {
      const auto& prev = info.lines.back();
      float gap = prev.lineHeight - (prev.ascender - prev.descender);
      // With the default metrics at size 20, ascender 16, descender -4 and line height 24 leave a
      // gap of 4. Baselines then go from -16 to -40, exactly one line height apart.
      y = prev.baseline + prev.descender - gap - extraGap - line.ascender;
    }
    line.baseline = y;
    line.width = l.width;
    line.firstCharacterIndex = static_cast<int>(l.first);
    line.lastCharacterIndex = static_cast<int>(l.end) - 1;
    line.characterCount = static_cast<int>(l.end - l.first);
    blockBottom = y + line.descender;
    info.lines.push_back(line);
  }
  // The block's top is 0 and y falls, so the lowest descender negated is the height.
  float blockHeight = -blockBottom;
  info.preferredHeight = blockHeight;

  // Place the block in the rectangle.
  float top = rect.y + rect.height;
  // For a rectangle 100 high at y 0 and a block 40 high, the top is 50 + 20 = 70, which leaves 30
  // on either side.
  if (s.vertical == VerticalAlignment::Middle) top = rect.y + rect.height * 0.5f + blockHeight * 0.5f;
  if (s.vertical == VerticalAlignment::Bottom) top = rect.y + blockHeight;
  bool anyVisible = false;
  float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    auto& line = info.lines[li];
    // Turns the baseline from block-relative to rectangle coordinates. The line's ascender and
    // descender stay relative to the baseline, while those of characters below are absolute.
    line.baseline += top;
    float x = rect.x;
    // Without a positive width, rect.x itself is the anchor: centred text spreads evenly around it
    // and right-aligned text ends there.
    if (s.horizontal == HorizontalAlignment::Center) x = rect.x + (rect.width > 0 ? rect.width : 0) * 0.5f - line.width * 0.5f;
    if (s.horizontal == HorizontalAlignment::Right) x = rect.x + (rect.width > 0 ? rect.width : 0) - line.width;
    for (size_t i = lines[li].first; i < lines[li].end; ++i) {
      const Glyph& g = glyphs[i];
      TextCharacterInfo c;
      c.character = g.c;
      c.sourceIndex = g.source;
      c.lineNumber = static_cast<int>(li);
      c.linkIndex = g.link;
      c.pointSize = g.size;
      c.style = g.style;
      c.color = g.color;
      c.face = g.face;
      c.sprite = g.sprite;
      c.origin = {x, line.baseline};
      // A newline gets a box of zero width, so no point can hit it.
      c.advance = g.c == U'\n' ? 0.0f : g.advance;
      c.baseLine = line.baseline;
      c.ascender = line.baseline + line.ascender;
      c.descender = line.baseline + line.descender;
      c.bottomLeft = {x, c.descender};
      c.topRight = {x + c.advance, c.ascender};
      c.isVisible = g.c != U'\n' && !IsSpace(g.c) && (g.face || g.sprite);
      if (c.isVisible) {
        if (!anyVisible) {
          // Starts from the first visible box; starting from zeros would pull the origin into the
          // bounds.
          bx0 = c.bottomLeft.x, by0 = c.bottomLeft.y, bx1 = c.topRight.x, by1 = c.topRight.y;
          anyVisible = true;
        }
        bx0 = std::min(bx0, c.bottomLeft.x), by0 = std::min(by0, c.bottomLeft.y);
        bx1 = std::max(bx1, c.topRight.x), by1 = std::max(by1, c.topRight.y);
      }
      x += c.advance;
      info.parsedText.push_back(g.c);
      info.characters.push_back(std::move(c));
    }
  }
  // Without visible characters the bounds are an empty rectangle at the top left of the block.
  info.textBounds = anyVisible ? Rect::MinMaxRect(bx0, by0, bx1, by1) : Rect(rect.x, top, 0, 0);
  return info;
}

}  // namespace

// Best fit needs a positive minimum size, wrapping and a positive width; otherwise the first pass
// is the answer.
TextInfo TextLayout::Layout(std::string_view text, const TextSettings& s, Rect rect) {
  bool cutInWord = false;
  TextInfo info = LayoutAt(text, s, rect, cutInWord);
  if (s.minFontSize <= 0 || s.wrapping != TextWrapping::Wrap || rect.width <= 0) return info;
  // Captures by reference, so it judges the latest pass. A height of zero or less sets no limit,
  // leaving cut words as the one reason to shrink.
  auto fits = [&] { return !cutInWord && (rect.height <= 0 || info.preferredHeight <= rect.height + 1e-3f); };
  TextSettings smaller = s;
  while (!fits() && smaller.fontSize > s.minFontSize) {
    // Clamped to the minimum, so that size is tried last: from 14 down to 12.8 the tries are 13.5,
    // 13 and 12.8. The last result is returned even if it does not fit.
    smaller.fontSize = std::max(s.minFontSize, smaller.fontSize - kFitStep);
    info = LayoutAt(text, smaller, rect, cutInWord);
  }
  return info;
}

Vector2 TextLayout::PreferredSize(std::string_view text, const TextSettings& settings, float width) {
  // Height 0 means no height limit, though with best fit a cut word can still shrink the text. A
  // width of 0 or less turns wrapping off.
  TextInfo info = Layout(text, settings, Rect(0, 0, width, 0));
  return {info.preferredWidth, info.preferredHeight};
}

int TextLayout::FindIntersectingCharacter(const TextInfo& info, Vector2 p) {
  for (size_t i = 0; i < info.characters.size(); ++i) {
    const auto& c = info.characters[i];
    // Left and bottom edges are inside, right and top edges are not, so a point on the border of
    // two neighbours belongs to the right one. Spaces can be hit too.
    if (p.x >= c.bottomLeft.x && p.x < c.topRight.x && p.y >= c.bottomLeft.y && p.y < c.topRight.y) return static_cast<int>(i);
  }
  return -1;
}

int TextLayout::FindIntersectingLink(const TextInfo& info, Vector2 p) {
  int c = FindIntersectingCharacter(info, p);
  // The character's linkIndex is -1 outside a link, so a miss and plain text give the same answer.
  return c >= 0 ? info.characters[static_cast<size_t>(c)].linkIndex : -1;
}

void TextLayout::RegisterSprite(const std::string& name, std::shared_ptr<Sprite> sprite) {
  // A second registration under a name replaces the first; finished layouts keep the sprite they
  // share ownership of.
  SpriteRegistry()[name] = std::move(sprite);
}

std::shared_ptr<Sprite> TextLayout::FindSprite(const std::string& name) {
  auto& r = SpriteRegistry();
  auto it = r.find(name);
  // Uses find rather than operator[], which would add an empty entry for each unknown name.
  return it != r.end() ? it->second : nullptr;
}

}  // namespace engine
