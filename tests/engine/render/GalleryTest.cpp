/*
 * Builds one large scene, renders a single frame with the software backend, saves it as a PNG and
 * checks a few facts about it. The helpers create an object, attach one renderer and set it up,
 * and most return the renderer for further changes. The camera is placed so that one unit is one
 * pixel and the origin is the top-left corner, so world (x, -y) shows at pixel (x, y). Sorting
 * orders do the stacking: staff lines and the card at 0, buttons at 1, glyphs at 2 and text at 10.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/ShapeSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/SmuflFont.h"
#include "engine/text/TextRenderer.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 720;

// Dereferences the parse result without a check, so pass only valid colour literals.
Color Hex(const char* hex) { return *Color::FromHex(hex); }

// The position is where the sprite's pivot lands, which is its centre only if the sprite was made
// that way.
SpriteRenderer* Place(const std::string& name, std::shared_ptr<Sprite> sprite, Vector3 at, int order = 0) {
  auto* go = GameObject::Create(name);
  go->transform().set_position(at);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->set_sprite(std::move(sprite));
  r->set_sortingOrder(order);
  return r;
}

// Sliced mode stretches the middle to the given size and keeps the corners as drawn, so one small
// sprite serves panels of different sizes.
SpriteRenderer* Panel(const std::string& name, std::shared_ptr<Sprite> sprite, Vector3 at, Vector2 size, Color tint, int order) {
  auto* r = Place(name, std::move(sprite), at, order);
  r->set_drawMode(SpriteDrawMode::Sliced);
  r->set_size(size);
  r->set_color(tint);
  return r;
}

// The pivot (0, 1) together with top alignment makes the position the top-left corner of the text.
// Wrapping and centring need a width, so such calls pass one.
TextRenderer* Label(const std::string& text, Vector3 at, float size, Color color, float width = 0,
                    HorizontalAlignment h = HorizontalAlignment::Left) {
  auto* go = GameObject::Create("text");
  go->transform().set_position(at);
  auto* t = go->AddComponent<TextRenderer>();
  t->set_text(text);
  t->Configure([&](TextSettings& s) {
    s.fontSize = size;
    s.color = color;
    s.horizontal = h;
    s.vertical = VerticalAlignment::Top;
  });
  t->set_pivot({0, 1});
  t->set_rectSize({width, 0});
  t->set_sortingOrder(10);
  return t;
}

// The object stays at the origin, so the points can be given in scene coordinates.
void Line(std::vector<Vector3> points, float width, Color color, int order = 1, bool loop = false) {
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->set_loop(loop);
  line->SetPositions(std::move(points));
  line->set_widthMultiplier(width);
  line->set_color(color);
  line->set_sortingOrder(order);
}

}  // namespace

// Draws one scene of everything the layer can show and writes it as render-gallery.png to
// MELODECK_GALLERY_DIR when set (for people to look at), else to the test's cache folder.
TEST(Gallery, WritesAPictureOfSpritesPanelsLinesTextAndMusicGlyphs) {
  testing_support::EngineFixture fixture;
  // Replaces the fixture's backend before the first frame, so that the picture has a known size
  // and real pixels to read back.
  RenderSystem::Get().SetBackend(SdlRenderBackend::CreateSoftware(kWidth, kHeight));
  auto* camGo = GameObject::Create("Camera");
  // Centred at (500, -360) with a half height of 360, the view covers x 0 to 1000 and y 0 to -720.
  camGo->transform().set_position({kWidth / 2.0f, -kHeight / 2.0f, -10});
  auto* camera = camGo->AddComponent<Camera>();
  camera->set_orthographicSize(kHeight / 2.0f);
  camera->set_backgroundColor(Hex("#F4F5F8"));

  const Color text = Hex("#1F2430"), secondary = Hex("#5F6675"), primary = Hex("#3A6FF7");
  auto panel = ShapeSprites::RoundedPanel(12, 1, Color32::white(), Color32(0xE3, 0xE6, 0xEC, 255), 1.0f);
  // All white, so the tint alone gives the button its colour; the pixel check at the end depends
  // on this.
  auto button = ShapeSprites::RoundedPanel(8, 0, Color32::white(), Color32::white(), 1.0f);

  // A dialog-like card with English, Chinese and rich text.
  Panel("card", panel, {260, -190, 0}, {480, 340}, Color::white(), 0);
  Label("Melodeck gallery", {44, -44, 0}, 20, text);
  Label("The quick brown fox jumps over the lazy dog. Text wraps at the width of its rectangle.", {44, -80, 0}, 16, secondary, 430);
  Label("你好，世界！这是一个乐谱编辑器。", {44, -140, 0}, 16, text, 430);
  Label("Rich <b>bold</b> <i>italic</i> <color=#D64545>red</color> <size=150%>big</size> <link=\"help\">link</link>",
        {44, -180, 0}, 16, text, 430);
  Label("\xee\x85\x85 \xee\xa2\xb6 \xee\x97\x8d \xee\x80\xb7", {44, -230, 0}, 24, primary);  // add, search, close, play
  Panel("button", button, {420, -310, 0}, {150, 40}, primary, 1);
  // The text box starts at 420 - 150 / 2 = 345 and is as wide as the button, so centring in the
  // box centres on the button.
  Label("Confirm 确认", {345, -300, 0}, 16, Color::white(), 150, HorizontalAlignment::Center);
  Panel("secondary", panel, {250, -310, 0}, {150, 40}, Color::white(), 1);
  Label("Cancel 取消", {175, -300, 0}, 16, text, 150, HorizontalAlignment::Center);

  // Sprites: discs, blocks rotated and scaled, a flipped arc.
  auto disc = ShapeSprites::Disc(48, 1.0f);
  const char* colours[] = {"#3A6FF7", "#D64545", "#E8A33D", "#2EAD6B"};
  for (int i = 0; i < 4; ++i) Place("disc", disc, {560.0f + 60.0f * static_cast<float>(i), -60, 0})->set_color(Hex(colours[i]));
  for (int i = 0; i < 4; ++i) {
    auto* b = Place("block", ShapeSprites::Block(4), {560.0f + 60.0f * static_cast<float>(i), -140, 0});
    b->transform().set_localScale({40, 20, 1});
    b->transform().set_localEulerAngles({0, 0, 22.5f * static_cast<float>(i)});
    // Takes the colours in reverse order and lets some background through, to show tint and alpha
    // on rotated shapes.
    b->set_color(Hex(colours[3 - i]).WithAlpha(0.8f));
  }
  auto arc = ShapeSprites::Arc(160, 40, 6, 1.0f);
  Place("tie", arc, {650, -230, 0})->set_color(text);
  auto* slur = Place("slur", arc, {650, -240, 0});
  // Both arcs share one sprite. The flip belongs to this renderer, so the arc above keeps its
  // direction.
  slur->set_flipY(true);
  slur->set_color(secondary);

  // Lines: a zigzag and a closed loop.
  Line({{540, -300}, {580, -340}, {620, -300}, {660, -340}, {700, -300}}, 4, primary);
  Line({{760, -290}, {840, -290}, {840, -350}, {760, -350}}, 3, Hex("#D64545"), 1, true);

  // A staff with Bravura glyphs: clefs, note heads, rests, accidentals, flags.
  const float space = 14.0f, staffTop = -430.0f;
  for (int i = 0; i < 5; ++i) Line({{30, staffTop - space * static_cast<float>(i)}, {970, staffTop - space * static_cast<float>(i)}}, 1.5f, text, 0);
  SmuflFont& bravura = SmuflFont::Bravura();
  struct G {
    const char* name;
    float steps;  // staff positions above the bottom line, in half spaces
  };
  const G glyphs[] = {{"gClef", 2},          {"fClef", 6},          {"cClef", 4},         {"noteheadWhole", 4},
                      {"noteheadHalf", 5},   {"noteheadBlack", 6},  {"noteheadBlack", 3}, {"restWhole", 6},
                      {"restHalf", 4},       {"restQuarter", 4},    {"rest8th", 4},       {"rest16th", 4},
                      {"accidentalSharp", 4}, {"accidentalFlat", 4}, {"accidentalNatural", 4}, {"flag8thUp", 2},
                      {"flag16thUp", 2},     {"flag8thDown", 6},    {"timeSig3", 6},      {"timeSig4", 2}};
  float x = 50;
  for (const auto& g : glyphs) {
    auto sprite = bravura.CreateSprite(g.name, space, space);
    ASSERT_NE(sprite, nullptr) << g.name;
    // The bottom line lies at -430 - 4 * 14 = -486 and each step adds 7. The gClef at 2 steps
    // therefore sits at -472, the second line from below.
    Place(g.name, sprite, {x, staffTop - 4 * space + g.steps * space / 2, 0}, 2)->set_color(text);
    // Moves on by the glyph's width plus a gap of 16, and by at least 30, so narrow glyphs do not
    // crowd together.
    x += std::max(30.0f, sprite->bounds().size().x + 16);
  }
  // A larger row below, centred by their boxes.
  x = 60;
  for (const char* name : {"gClef", "noteheadBlack", "accidentalSharp", "restQuarter", "flag8thUp"}) {
    auto sprite = bravura.CreateSprite(name, 24, 24, Vector2(0.5f, 0.5f));
    Place(name, sprite, {x, -640, 0}, 2)->set_color(primary);
    x += 90;
  }
  Label("Bravura, 24 px a staff space", {520, -630, 0}, 16, secondary);

  // The draw list and the captured picture both come from this frame, so the whole scene has to
  // exist before it.
  fixture.Step();
  // The scene holds 53 renderers, so the bound leaves room for only a few to go undrawn.
  EXPECT_GT(camera->drawList().size(), 50u);
  PixelBuffer frame = Screenshot::CaptureScreen();
  ASSERT_EQ(frame.width, kWidth);
  const char* dir = std::getenv("MELODECK_GALLERY_DIR");
  std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : fixture.cache().path();
  // The folder named by the variable may not exist yet.
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(Screenshot::SavePng(folder / "render-gallery.png", frame));
  // The card's white centre and the primary button are where they were put.
  EXPECT_EQ(frame.At(300, 280), Color32::white());
  // The primary button covers x 345 to 495 and y 290 to 330, so this point is near its left edge,
  // away from the centred label.
  Color32 b = frame.At(350, 318);
  EXPECT_EQ(b, Color32(primary));
}
