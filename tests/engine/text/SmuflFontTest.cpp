#include <gtest/gtest.h>

#include <fstream>

#include "engine/text/SmuflFont.h"
#include "support/TestEnvironment.h"

using namespace engine;

TEST(SmuflFont, SpritesMatchTheMetadataBoxes) {
  SmuflFont& font = SmuflFont::Bravura();
  EXPECT_EQ(font.fontName(), "Bravura");
  const SmuflGlyph* clef = font.Find("gClef");
  ASSERT_NE(clef, nullptr);
  EXPECT_EQ(clef->codepoint, 0xE050u);
  EXPECT_EQ(clef->bBoxNE, Vector2(2.684f, 4.392f));
  const SmuflGlyph* head = font.Find("noteheadBlack");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->anchors.at("stemUpSE"), Vector2(1.18f, 0.168f));
  EXPECT_FLOAT_EQ(font.EngravingDefault("stemThickness").value(), 0.12f);

  // Rasterised at 20 pixels a space, one unit a space: the sprite is the box, give or take
  // a pixel of anti-aliasing, with the glyph's origin as pivot.
  const char* names[] = {"gClef", "fClef", "noteheadBlack", "noteheadWhole", "restQuarter", "accidentalSharp", "flag8thUp"};
  for (const char* name : names) {
    const SmuflGlyph* g = font.Find(name);
    ASSERT_NE(g, nullptr) << name;
    auto sprite = font.CreateSprite(name, 20.0f);
    ASSERT_NE(sprite, nullptr) << name;
    Bounds b = sprite->bounds();
    const float tolerance = 0.12f;  // staff spaces
    EXPECT_NEAR(b.min().x, g->bBoxSW.x, tolerance) << name;
    EXPECT_NEAR(b.min().y, g->bBoxSW.y, tolerance) << name;
    EXPECT_NEAR(b.max().x, g->bBoxNE.x, tolerance) << name;
    EXPECT_NEAR(b.max().y, g->bBoxNE.y, tolerance) << name;
  }
  // A pivot in the box: the centre of a note head.
  auto centred = font.CreateSprite("noteheadBlack", 20.0f, 2.0f, Vector2(0.5f, 0.5f));
  EXPECT_NEAR(centred->bounds().center.x, 0.0f, 0.1f);
  EXPECT_NEAR(centred->bounds().center.y, 0.0f, 0.1f);
  EXPECT_NEAR(centred->bounds().size().x, 2.36f, 0.2f);
  // Cached, and glyphs share their atlas page.
  EXPECT_EQ(font.CreateSprite("gClef", 20.0f), font.CreateSprite("gClef", 20.0f));
  EXPECT_EQ(font.CreateSprite("gClef", 20.0f)->texture(), font.CreateSprite("noteheadBlack", 20.0f)->texture());
  EXPECT_EQ(font.CreateSprite("noSuchGlyph", 20.0f), nullptr);
}

TEST(SmuflFont, MissingOrMalformedFilesAreTypedErrors) {
  testing_support::TempDir dir;
  auto bad = dir.path() / "bad.json";
  std::ofstream(bad) << "{ not json";
  auto good = dir.path() / "names.json";
  std::ofstream(good) << R"({"gClef": {"codepoint": "U+E050"}})";
  EXPECT_THROW(SmuflFont::Load(dir.path() / "none.otf", good, good), SmuflFontError);
  EXPECT_THROW(SmuflFont::Load(good, bad, good), SmuflFontError);
  auto font = SmuflFont::Load(good, good, good);
  ASSERT_NE(font->Find("gClef"), nullptr);
  EXPECT_EQ(font->Find("gClef")->bBoxNE, Vector2());
}
