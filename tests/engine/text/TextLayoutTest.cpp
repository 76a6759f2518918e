/*
 * Checks how text is laid out and drawn, from font choice to quads. Most tests build a
 * TextSettings, pass it with a string and a rectangle to TextLayout::Layout, and read the
 * characters, lines and links of the TextInfo it returns. Expected widths and heights mostly come
 * from measuring a reference string with the same settings, so they follow the fonts instead of
 * being fixed numbers. The two tests with a RecordingScene go one step further: they step a frame
 * and count what a TextRenderer sent to the backend.
 */
#include <gtest/gtest.h>

#include "../render/RenderTestScene.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

using namespace engine;

namespace {
// A character can come without a face; the placeholder name then makes the comparison fail with a
// readable message instead of dereferencing null.
std::string FamilyOf(const TextCharacterInfo& c) { return c.face ? c.face->family : std::string("(none)"); }
}  // namespace

TEST(TextFallback, ChineseMeasuresWithTheCjkFontLatinWithInter) {
  TextSettings s;
  s.fontSize = 20;
  // Five code points: H, i, a space and two Han characters, so indices 3 and 4 are the ones that
  // need the fallback font.
  TextInfo info = TextLayout::Layout("Hi 你好", s, {});
  ASSERT_EQ(info.characters.size(), 5u);
  EXPECT_EQ(FamilyOf(info.characters[0]), "Inter");
  EXPECT_EQ(FamilyOf(info.characters[3]), "WenQuanYi Micro Hei");
  EXPECT_EQ(FamilyOf(info.characters[4]), "WenQuanYi Micro Hei");
  // Han characters are full width: about one em each, not empty boxes.
  EXPECT_NEAR(info.characters[3].advance, 20.0f, 2.0f);
  EXPECT_TRUE(info.characters[4].isVisible);
  // The two Han characters take about 20 each, so the total passes 40 only if the Latin part adds
  // its own width.
  EXPECT_GT(info.preferredWidth, 40.0f);
  // An icon code point falls through to the icon font.
  TextInfo icon = TextLayout::Layout("\xee\x85\x85", s, {});  // U+E145
  // The three bytes have to decode to a single character.
  ASSERT_EQ(icon.characters.size(), 1u);
  EXPECT_EQ(FamilyOf(icon.characters[0]), FontLibrary::kIconFamily);
}

TEST(TextRich, TagsSetStyleSizeColourAndLinksWithoutBecomingCharacters) {
  TextSettings s;
  s.fontSize = 10;
  TextInfo info = TextLayout::Layout(
      "a<b>b</b><i>c</i><color=#FF0000>d</color><size=200%>e</size><size=5>f</size><link=\"help\">gh</link><foo>", s, {});
  // Known tags vanish from the parsed text, while the unknown <foo> stays as ordinary characters.
  // The letters a to h therefore have indices 0 to 7, which the checks below rely on.
  ASSERT_EQ(info.parsedText, U"abcdefgh<foo>");
  const auto& c = info.characters;
  EXPECT_EQ(c[0].style, FontStyle::Regular);
  EXPECT_EQ(c[1].style, FontStyle::Bold);
  EXPECT_EQ(c[2].style, FontStyle::Italic);
  EXPECT_EQ(c[3].color, Color(1, 0, 0, 1));
  EXPECT_EQ(c[4].color, Color::white());
  // A percentage is taken of the text's own size, 200% of 10 being 20, while a plain number
  // replaces it.
  EXPECT_FLOAT_EQ(c[4].pointSize, 20.0f);
  EXPECT_FLOAT_EQ(c[5].pointSize, 5.0f);
  ASSERT_EQ(info.links.size(), 1u);
  EXPECT_EQ(info.links[0].id, "help");
  EXPECT_EQ(info.links[0].firstCharacterIndex, 6);
  EXPECT_EQ(info.links[0].length, 2);
  // Characters follow each other on the baseline; boxes are contiguous.
  for (size_t i = 1; i < c.size(); ++i) EXPECT_FLOAT_EQ(c[i].bottomLeft.x, c[i - 1].topRight.x);
  // Halfway between the left edge of g and the right edge of h, one unit above the baseline. The
  // hit test returns an index into info.links, or -1 where there is no link, as over the b.
  Vector2 insideLink{(c[6].bottomLeft.x + c[7].topRight.x) / 2, c[6].baseLine + 1};
  EXPECT_EQ(TextLayout::FindIntersectingLink(info, insideLink), 0);
  EXPECT_EQ(TextLayout::FindIntersectingLink(info, {c[1].bottomLeft.x + 0.1f, c[1].baseLine + 1}), -1);
  // sourceIndex counts in the tagged source, not in the parsed text: h sits right after everything
  // up to and including g, so its index is the length of that prefix.
  EXPECT_EQ(c[7].sourceIndex, static_cast<int>(std::string("a<b>b</b><i>c</i><color=#FF0000>d</color><size=200%>e</size><size=5>f</size><link=\"help\">g").size()));
}

TEST(TextWrap, BreaksAtSpacesAndBetweenHanCharacters) {
  TextSettings s;
  s.fontSize = 10;
  const float oneLine = TextLayout::Layout("x", s, {}).preferredHeight;
  // Half a unit more than two words need, so "alpha beta" fits on a line and "gamma" has to go to
  // the next.
  const float twoWords = TextLayout::PreferredSize("alpha beta", s).x + 0.5f;
  // At 60% of the word's width one cut is enough: the remaining 40% fits on the second line.
  const float longWord = TextLayout::PreferredSize("alphabetagamma", s).x * 0.6f;
  struct Case {
    const char* text;
    float width;
    size_t lines;
  };
  // A width of 0 turns wrapping off, so only explicit line breaks count there. At size 10 a Han
  // character is about 10 wide, so 35 holds three and the eight characters split 3, 3 and 2.
  const Case cases[] = {
      {"alpha beta gamma", 0, 1},
      {"alpha beta gamma", 1000, 1},
      {"alpha beta gamma", twoWords, 2},
      {"alphabetagamma", longWord, 2},  // no space: the word is cut where it overflows
      {"你好世界你好世界", 35, 3},
      {"one\ntwo", 0, 2},
  };
  for (const auto& c : cases) {
    TextInfo info = TextLayout::Layout(c.text, s, Rect(0, 0, c.width, 0));
    EXPECT_EQ(info.lines.size(), c.lines) << c.text << " at " << c.width;
    // The tolerance is 0.3 of a line for each line: two lines may measure 1.4 to 2.6 single ones,
    // which still tells them from one or three.
    EXPECT_NEAR(info.preferredHeight, oneLine * static_cast<float>(c.lines), oneLine * 0.3f * static_cast<float>(c.lines)) << c.text;
    if (c.width > 0) {
      for (const auto& line : info.lines) EXPECT_LE(line.width, c.width + 0.01f) << c.text;
    }
  }
  // The preferred width ignores the wrapping width.
  EXPECT_EQ(TextLayout::PreferredSize("alpha beta gamma", s, 30).x, TextLayout::PreferredSize("alpha beta gamma", s).x);
}

// Chinese breaks between ideographs, but no line starts with a closing mark, none ends with an
// opening one and none splits a book title, at any width.
TEST(TextWrap, ChinesePunctuationStaysWithItsCharacters) {
  TextSettings s;
  s.fontSize = 10;
  // Marks that may not begin a line, and below those that may not end one. The curly quotes in the
  // first text are in neither set, so nothing is asserted about them.
  const std::u32string closing = U"\u3002\uFF0C\u3001\u300B\u300D\uFF09";
  const std::u32string opening = U"\u300A\u300C\uFF08";
  const char* texts[] = {
      "请阅读《用户协议》和《隐私政策》。选择“同意”继续。",
      "它没有账号，不收集任何个人信息，不展示广告、也不会（通过互联网）发送「任何」内容。",
  };
  int breaks = 0;
  for (const char* text : texts) {
    const float full = TextLayout::PreferredSize(text, s).x;
    // Titles stay whole from the width of the longest piece without a break on (a title and its
    // stop); the marks stay with their characters down to three characters a line.
    const float titlesFit = TextLayout::PreferredSize("《隐私政策》。", s).x + 1;
    // The narrowest width holds three characters of about 10 each; the loop stops before the full
    // width, where nothing would have to break.
    for (float width = 35; width < full; width += 3) {
      const TextInfo info = TextLayout::Layout(text, s, Rect(0, 0, width, 0));
      for (size_t l = 0; l < info.lines.size(); ++l) {
        const auto& line = info.lines[l];
        // An empty line has no first or last character to look up.
        if (line.characterCount == 0) continue;
        const char32_t first = info.characters[static_cast<size_t>(line.firstCharacterIndex)].character;
        const char32_t last = info.characters[static_cast<size_t>(line.lastCharacterIndex)].character;
        // The first line starts where the text starts, not at a break, so the rule does not apply
        // to it. The last line's end is exempt below for the same reason.
        if (l > 0) {
          EXPECT_EQ(closing.find(first), std::u32string::npos) << text << " at " << width << ": line " << l << " starts with a closing mark";
        }
        if (l + 1 < info.lines.size()) {
          EXPECT_EQ(opening.find(last), std::u32string::npos) << text << " at " << width << ": line " << l << " ends with an opening mark";
        }
        // A book title stays on one line.
        if (width < titlesFit) continue;
        // Adds one at an opening title mark and takes one off at a closing mark. A line that
        // begins inside a title goes to -1 at its closing mark; a line that leaves a title open
        // ends at 1.
        int titles = 0;
        for (int c = line.firstCharacterIndex; c <= line.lastCharacterIndex; ++c) {
          const char32_t ch = info.characters[static_cast<size_t>(c)].character;
          titles += ch == U'\u300A' ? 1 : (ch == U'\u300B' ? -1 : 0);
          EXPECT_GE(titles, 0) << text << " at " << width << ": line " << l << " starts inside a title";
        }
        EXPECT_EQ(titles, 0) << text << " at " << width << ": line " << l << " ends inside a title";
      }
      breaks += static_cast<int>(info.lines.size()) - 1;
    }
  }
  // Guards against passing for nothing: if the texts hardly wrapped, the checks above would have
  // had no breaks to look at.
  EXPECT_GT(breaks, 50);
}

// A minFontSize of 0 turns best fit off. Otherwise the size may go down from fontSize to that
// minimum, and the text wraps as usual if even the minimum is too large.
TEST(TextWrap, BestFitShrinksUntilNoWordIsCutAndTheLinesFitTheHeight) {
  TextSettings s;
  s.fontSize = 10;
  const float oneLine = TextLayout::Layout("x", s, {}).preferredHeight;
  const float word = TextLayout::PreferredSize("alphabetagamma", s).x;
  const float twoWords = TextLayout::PreferredSize("alpha beta", s).x;
  const float cjk = TextLayout::PreferredSize("粘贴到后面", s).x;
  struct Case {
    const char* text;
    Rect rect;
    float minFontSize;
    bool shrinks;
    size_t lines;
  };
  // The word needs about size 8 to fit 80% of its width, so a minimum of 5 gives one line, while a
  // minimum of 9 still leaves it cut in two. In the case 1.2 lines high, two lines would need size
  // 6 or less, but at about size 8 the text already fits on one.
  const Case cases[] = {
      {"alphabetagamma", Rect(0, 0, word * 0.8f, 0), 0, false, 2},       // off: cut as before
      {"alphabetagamma", Rect(0, 0, word * 0.8f, 0), 5, true, 1},        // shrinks to one whole word
      {"alphabetagamma", Rect(0, 0, word * 0.8f, 0), 9, true, 2},        // the least size still cuts it
      {"alpha beta", Rect(0, 0, twoWords * 0.8f, oneLine * 2.5f), 5, false, 2},  // wraps between words
      {"alpha beta", Rect(0, 0, twoWords * 0.8f, oneLine * 1.2f), 5, true, 1},   // two lines are too tall
      {"alpha beta", Rect(0, 0, 1000, oneLine * 1.2f), 5, false, 1},
      // Ideographs are one word to best fit: shrunk onto one line even where two lines fit.
      {"粘贴到后面", Rect(0, 0, cjk * 0.8f, oneLine * 2.5f), 5, true, 1},
      {"粘贴到后面", Rect(0, 0, cjk * 0.8f, oneLine * 2.5f), 0, false, 2},
  };
  for (const auto& c : cases) {
    // The settings are shared by the cases, so the minimum has to be set anew for each.
    s.minFontSize = c.minFontSize;
    TextInfo info = TextLayout::Layout(c.text, s, c.rect);
    ASSERT_FALSE(info.characters.empty());
    // There are no size tags in these texts, so the first character's size is the size of the
    // whole text.
    const float size = info.characters[0].pointSize;
    EXPECT_EQ(size < s.fontSize, c.shrinks) << c.text << " in " << c.rect.width << "x" << c.rect.height;
    EXPECT_GE(size, c.minFontSize) << c.text;
    EXPECT_EQ(info.lines.size(), c.lines) << c.text << " in " << c.rect.width << "x" << c.rect.height;
    for (const auto& line : info.lines) EXPECT_LE(line.width, c.rect.width + 0.01f) << c.text;
  }
  // Without a width nothing is fitted.
  s.minFontSize = 5;
  // The rectangle is only half a line high, yet the size stays at 10 because the width is 0.
  EXPECT_FLOAT_EQ(TextLayout::Layout("alphabetagamma", s, Rect(0, 0, 0, oneLine * 0.5f)).characters[0].pointSize, 10.0f);
}

TEST(TextAlign, LinesPlaceInTheRectangle) {
  TextSettings s;
  s.fontSize = 10;
  s.horizontal = HorizontalAlignment::Right;
  s.vertical = VerticalAlignment::Bottom;
  TextInfo info = TextLayout::Layout("ab", s, Rect(0, 0, 100, 50));
  ASSERT_EQ(info.characters.size(), 2u);
  EXPECT_NEAR(info.characters[1].topRight.x, 100.0f, 0.01f);
  // The y axis points up and the descender is negative, so baseline plus descender is the line's
  // lower edge, here on the rectangle's bottom at 0. Likewise baseline plus ascender is the upper
  // edge, at 50 when aligned to the top.
  EXPECT_NEAR(info.lines[0].baseline + info.lines[0].descender, 0.0f, 0.01f);
  s.horizontal = HorizontalAlignment::Center;
  s.vertical = VerticalAlignment::Top;
  info = TextLayout::Layout("ab", s, Rect(0, 0, 100, 50));
  // Equal margins on both sides make the left and right edges add up to the width: edges at 44 and
  // 56, for instance, give 100.
  EXPECT_NEAR(info.characters[0].bottomLeft.x + info.characters[1].topRight.x, 100.0f, 0.01f);
  EXPECT_NEAR(info.lines[0].baseline + info.lines[0].ascender, 50.0f, 0.01f);
}

TEST(TextRenderer, DrawsOneQuadPerInkedCharacterFromTheAtlas) {
  render_test::RecordingScene scene(200, 100);
  auto* go = GameObject::Create("label");
  auto* text = go->AddComponent<TextRenderer>();
  text->set_text("A b 好");
  text->set_fontSize(20);
  scene.fixture.Step();
  size_t quads = 0;
  // A quad is two triangles, so six indices. The sum runs over all draws because the Latin and Han
  // characters may not share one.
  for (const auto& d : scene.backend->draws()) quads += d.indices.size() / 6;
  // Of the five characters the two spaces have no ink and get no quad.
  EXPECT_EQ(quads, 3u);
  EXPECT_TRUE(text->isVisible());
  // Centred on the object's origin by its pivot.
  Bounds b = text->textBounds();
  EXPECT_NEAR(b.center.x, 0.0f, 0.5f);
  go->transform().set_localScale({0.5f, 0.5f, 1});
  // textBounds leaves the object's scale out and bounds includes it, so halving the scale halves
  // only the latter.
  EXPECT_NEAR(text->bounds().size().x, b.size().x * 0.5f, 0.01f);
}

TEST(TextRich, SpriteTagsTakeTheSpritesShapeAndDrawItsTexture) {
  render_test::RecordingScene scene(200, 100);
  auto icon = Sprite::Create(Texture2D::Create(20, 10, Color32::white()), {0.5f, 0.5f}, 1);
  // Registered by name with TextLayout itself, so both the direct layout and the TextRenderer
  // below find it without being handed the sprite.
  TextLayout::RegisterSprite("wide", icon);
  TextSettings s;
  s.fontSize = 10;
  TextInfo info = TextLayout::Layout("a<sprite name=\"wide\">b<sprite=missing>", s, {});
  ASSERT_EQ(info.characters.size(), 3u) << "an unknown sprite draws nothing and takes no room";
  EXPECT_EQ(info.characters[1].sprite, icon);
  // The sprite is twice as wide as high, so at a height of 10 it advances by 20.
  EXPECT_FLOAT_EQ(info.characters[1].advance, 20.0f);  // as wide as the sprite at the font's height
  EXPECT_TRUE(info.characters[1].isVisible);

  auto* text = GameObject::Create("label")->AddComponent<TextRenderer>();
  text->set_text("<sprite=wide>");
  scene.fixture.Step();
  ASSERT_EQ(scene.backend->draws().size(), 1u);
  // The width of 20 identifies the sprite's own texture as the one drawn, rather than a glyph
  // atlas.
  EXPECT_EQ(scene.backend->textures().at(scene.backend->draws()[0].texture).width, 20);
}

TEST(TextRich, TheTextsOwnStyleAppliesToEveryCharacterAndTagsAddToIt) {
  TextSettings s;
  s.fontSize = 16;
  s.style = FontStyle::Bold;
  TextInfo info = TextLayout::Layout("a</b>b<i>c</i>", s, {});
  ASSERT_EQ(info.characters.size(), 3u);
  EXPECT_EQ(info.characters[0].style, FontStyle::Bold);
  EXPECT_EQ(info.characters[1].style, FontStyle::Bold) << "a stray closing tag does not undo the text's style";
  // The tag's italic is combined with the text's bold, not put in its place.
  EXPECT_EQ(info.characters[2].style, FontStyle::Bold | FontStyle::Italic);
}
