#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestScene.h"
#include "engine/render/PaintedSprite.h"
#include "engine/text/SmuflFont.h"

using namespace engine;

namespace {

// The bounding box of a draw's vertices in target pixels.
Rect DrawnBox(const RecordingRenderBackend::DrawCall& call) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& v : call.vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

int TextureWidth(const RecordingRenderBackend& backend, BackendTexture texture) { return backend.textures().at(texture).width; }

}  // namespace

TEST(SpriteSources, MagnifiedPaintedSpriteIsRepaintedAtTheShownResolutionInTheSamePlace) {
  render_test::RecordingScene scene(400, 400);
  // A disc one unit across, painted at 8 texels per unit, shown 100 pixels across.
  auto disc = PaintedSprite::Create({1, 1}, {0.5f, 0.5f}, [](float x, float y) {
    return (x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f) <= 0.25f;
  }, 8.0f);
  EXPECT_EQ(disc->texture()->width(), 8);
  auto* r = render_test::RecordingScene::AddSprite("disc", {20, 10, 0}, disc);
  r->transform().set_localScale({100, 100, 1});
  scene.fixture.Step();
  ASSERT_EQ(scene.backend->draws().size(), 1u);
  const auto& call = scene.backend->draws()[0];
  int texels = TextureWidth(*scene.backend, call.texture);
  EXPECT_GE(texels, 84);  // a quarter-octave step of 100
  EXPECT_LE(texels, 119);
  Rect box = DrawnBox(call);
  EXPECT_NEAR(box.width, 100, 1.5f);
  EXPECT_NEAR(box.x + box.width / 2, 200 + 20, 1.0f);
  EXPECT_NEAR(box.y + box.height / 2, 200 - 10, 1.0f);
}

TEST(SpriteSources, StretchedShapesAreRepaintedPerAxisAndGlyphsKeepTheirOrigin) {
  render_test::RecordingScene scene(400, 400);
  auto bar = PaintedSprite::Create({1, 1}, {0.5f, 0.5f}, [](float, float) { return true; }, 4.0f, false);
  auto* stretched = render_test::RecordingScene::AddSprite("bar", {0, 100, 0}, bar);
  stretched->transform().set_localScale({256, 8, 1});
  // A sharp pivoted at its origin, made for 10 pixels a space and shown at 80.
  auto sharp = SmuflFont::Bravura().CreateSprite("accidentalSharp", 10, 1);
  ASSERT_NE(sharp, nullptr);
  Bounds small = sharp->bounds();
  auto* glyph = render_test::RecordingScene::AddSprite("sharp", {-50, -50, 0}, sharp);
  glyph->transform().set_localScale({80, 80, 1});
  scene.fixture.Step();
  ASSERT_EQ(scene.backend->draws().size(), 2u);
  for (const auto& call : scene.backend->draws()) {
    Rect box = DrawnBox(call);
    const auto& info = scene.backend->textures().at(call.texture);
    if (box.width > 200) {
      EXPECT_NEAR(info.width, 256, 40);
      EXPECT_NEAR(info.height, 8, 2);
    } else {
      EXPECT_GT(info.height, 180);  // 2.8 spaces at about 80 pixels each
      // The drawn box is where the small picture's bounds put it, within a pixel of its texels.
      EXPECT_NEAR(box.x, 200 - 50 + small.min().x * 80, 8.0f);
      EXPECT_NEAR(box.y + box.height, 200 + 50 - small.min().y * 80, 8.0f);
    }
  }
}

TEST(SpriteSources, ABorderlessSlicedShapeIsRepaintedForTheSizeItIsStretchedTo) {
  render_test::RecordingScene scene(400, 400);
  // A bar a tenth of a unit wide, drawn 30 by 200 units at one pixel per unit.
  auto bar = PaintedSprite::Create({0.1f, 1}, {0.5f, 0.5f}, [](float, float) { return true; }, 4.0f, false);
  auto* r = render_test::RecordingScene::AddSprite("bar", {0, 0, 0}, bar);
  r->set_drawMode(SpriteDrawMode::Sliced);
  r->set_size({30, 200});
  scene.fixture.Step();
  ASSERT_EQ(scene.backend->draws().size(), 1u);
  const auto& call = scene.backend->draws()[0];
  const auto& info = scene.backend->textures().at(call.texture);
  EXPECT_NEAR(info.width, 30, 6);
  EXPECT_NEAR(info.height, 200, 40);
  EXPECT_NEAR(DrawnBox(call).width, 30, 1.0f);
}

TEST(SpriteSources, TurnedPaintedSpriteIsPaintedUprightForTheScreen) {
  render_test::RecordingScene scene(400, 400);
  // A 2 x 1 bar turned by 30 degrees, shown 60 pixels per unit.
  auto bar = PaintedSprite::Create({2, 1}, {0.5f, 0.5f}, [](float, float) { return true; }, 8.0f);
  auto* r = render_test::RecordingScene::AddSprite("bar", {0, 0, 0}, bar);
  r->transform().set_localScale({60, 60, 1});
  r->transform().set_localEulerAngles({0, 0, 30});
  scene.fixture.Step();
  ASSERT_EQ(scene.backend->draws().size(), 1u);
  const auto& call = scene.backend->draws()[0];
  ASSERT_EQ(call.vertices.size(), 4u);
  // An upright quad of one texel per pixel around the turned bar's box.
  EXPECT_EQ(call.vertices[0].position.y, call.vertices[1].position.y);
  EXPECT_EQ(call.vertices[1].position.x, call.vertices[2].position.x);
  const auto& info = scene.backend->textures().at(call.texture);
  Rect box = DrawnBox(call);
  EXPECT_NEAR(box.width, static_cast<float>(info.width), 0.01f);
  const float turnedWidth = 120 * std::cos(0.5236f) + 60 * std::sin(0.5236f);
  EXPECT_NEAR(box.width, turnedWidth, 4.0f);
  EXPECT_NEAR(box.x + box.width / 2, 200, 2.0f);
  // The texel at the bar's centre is covered, a corner of the box is not.
  auto at = [&](int x, int y) { return info.pixels[static_cast<size_t>(y) * static_cast<size_t>(info.width) + static_cast<size_t>(x)]; };
  EXPECT_EQ(at(info.width / 2, info.height / 2).a, 255);
  EXPECT_EQ(at(1, 1).a, 0);
}

TEST(SpriteSources, ManyResolutionsOfOneSpriteInAFrameDrawEachFromALiveTexture) {
  render_test::RecordingScene scene(400, 400);
  // More renderers than a sprite caches variants, each at its own quarter-octave step: the
  // cache is emptied while the previous draw's triangles still wait for their texture.
  auto disc = PaintedSprite::Create({1, 1}, {0.5f, 0.5f}, [](float x, float y) {
    return (x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f) <= 0.25f;
  }, 8.0f);
  constexpr int kCount = 30;
  for (int i = 0; i < kCount; ++i) {
    auto* r = render_test::RecordingScene::AddSprite("disc " + std::to_string(i), {0, 0, 0}, disc);
    const float scale = 4.0f * std::exp2(static_cast<float>(i) / 4.0f);
    r->transform().set_localScale({scale, scale, 1});
  }
  scene.fixture.Step();
  ASSERT_EQ(scene.backend->draws().size(), static_cast<size_t>(kCount));
  for (const auto& call : scene.backend->draws()) {
    const auto& info = scene.backend->textures().at(call.texture);
    EXPECT_NEAR(static_cast<float>(info.width), DrawnBox(call).width, DrawnBox(call).width * 0.2f + 2.0f);
  }
}
