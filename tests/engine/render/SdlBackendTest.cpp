#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture2D.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A 100 x 60 software-rendered scene: grey background, a red 20 x 10 block centred at (10, 5).
struct SoftwareScene {
  testing_support::EngineFixture fixture;
  SdlRenderBackend* backend = nullptr;
  Camera* camera = nullptr;
  SpriteRenderer* block = nullptr;

  SoftwareScene() {
    auto made = SdlRenderBackend::CreateSoftware(100, 60);
    backend = made.get();
    RenderSystem::Get().SetBackend(std::move(made));
    auto* go = GameObject::Create("Camera");
    go->transform().set_position({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->set_orthographicSize(30);
    camera->set_backgroundColor(Color32(200, 200, 200, 255));
    block = render_test::RecordingScene::AddSprite("block", {10, 5, 0},
                                                          Sprite::Create(Texture2D::Create(20, 10, Color32(255, 0, 0, 255)),
                                                                         {0.5f, 0.5f}, 1.0f));
    block->set_color(Color(1, 1, 1, 1));
  }
};

}  // namespace

TEST(SdlSoftwareBackend, DrawsSpritesWhereTheCameraPutsThem) {
  SoftwareScene scene;
  scene.fixture.Step();
  PixelBuffer frame = Screenshot::CaptureScreen();
  ASSERT_EQ(frame.width, 100);
  ASSERT_EQ(frame.height, 60);
  // World (10, 5) is pixel (60, 25) from the top left; the block spans x 50..70, y 20..30.
  EXPECT_EQ(frame.At(60, 25), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.At(51, 21), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.At(48, 25), Color32(200, 200, 200, 255));
  EXPECT_EQ(frame.At(60, 32), Color32(200, 200, 200, 255));
}

TEST(SdlSoftwareBackend, TiledCaptureMatchesASingleOne) {
  SoftwareScene scene;
  PixelBuffer whole = Screenshot::CaptureCamera(*scene.camera, 200, 120);
  scene.backend->set_maxTextureSizeLimit(32);  // 7 x 4 tiles, the last ones partial
  PixelBuffer tiled = Screenshot::CaptureCamera(*scene.camera, 200, 120);
  ASSERT_EQ(tiled.width, 200);
  ASSERT_EQ(tiled.height, 120);
  EXPECT_EQ(whole.At(120, 50), Color32(255, 0, 0, 255));
  int differing = 0;
  for (size_t i = 0; i < whole.pixels.size(); ++i) differing += whole.pixels[i] != tiled.pixels[i] ? 1 : 0;
  EXPECT_EQ(differing, 0);
  EXPECT_THROW((void)Screenshot::CaptureCamera(*scene.camera, 16385, 10), std::invalid_argument);
}

TEST(SdlSoftwareBackend, CapturesAnA4PageAt300Dpi) {
  SoftwareScene scene;
  scene.camera->set_aspect(2480.0f / 3508.0f);
  PixelBuffer page = Screenshot::CaptureCamera(*scene.camera, 2480, 3508);
  ASSERT_EQ(page.width, 2480);
  ASSERT_EQ(page.height, 3508);
  // The block's centre, world (10, 5), lands on the page by the camera's view.
  float unitsPerPixel = 60.0f / 3508.0f;
  int x = static_cast<int>(1240 + 10 / unitsPerPixel), y = static_cast<int>(1754 - 5 / unitsPerPixel);
  EXPECT_EQ(page.At(x, y), Color32(255, 0, 0, 255));
  EXPECT_EQ(page.At(10, 10), Color32(200, 200, 200, 255));
  auto jpeg = Screenshot::EncodeJpeg(page, 100);
  EXPECT_GT(jpeg.size(), 1000u);
}

TEST(Screenshots, PngAndJpegDecodeBack) {
  SoftwareScene scene;
  PixelBuffer shot = Screenshot::CaptureCamera(*scene.camera, 100, 60);
  auto png = Screenshot::EncodePng(shot);
  auto decoded = Texture2D::Decode(png);
  ASSERT_NE(decoded, nullptr);
  // Textures count rows from the bottom: pixel (60, 25) from the top is row 34.
  EXPECT_EQ(decoded->GetPixel(60, 34), Color32(255, 0, 0, 255));

  auto jpeg = Screenshot::EncodeJpeg(shot, 100);
  ASSERT_GE(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  auto fromJpeg = Texture2D::Decode(jpeg);
  ASSERT_NE(fromJpeg, nullptr);
  Color32 c = fromJpeg->GetPixel(60, 34);
  EXPECT_GT(c.r, 240);
  EXPECT_LT(c.g, 16);
  EXPECT_THROW((void)Screenshot::EncodeJpeg(PixelBuffer{}, 100), std::invalid_argument);

  testing_support::TempDir dir;
  EXPECT_TRUE(Screenshot::SaveJpeg(dir.path() / "page.jpg", shot, 100));
  EXPECT_TRUE(std::filesystem::file_size(dir.path() / "page.jpg") > 100);
}

// A picture taken from far into a big texture (a glyph from an atlas page) is drawn texel for
// texel: its last column too, also at a fractional position.
TEST(SdlSoftwareBackend, UiPicturesFromFarIntoABigTextureKeepEveryTexel) {
  testing_support::EngineFixture fixture;
  RenderSystem::Get().SetBackend(SdlRenderBackend::CreateSoftware(100, 60));
  auto texture = Texture2D::Create(1024, 1024, Color32(255, 255, 255, 0));
  // A 15 x 14 picture at (900, 700) whose only ink is its last column.
  for (int y = 700; y < 714; ++y) texture->SetPixel(914, y, Color32(255, 255, 255, 255));
  texture->Apply();
  auto* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* imageObject = GameObject::CreateWith<RectTransform>("Glyph", &canvasObject->transform());
  auto& rect = dynamic_cast<RectTransform&>(imageObject->transform());
  rect.set_anchorMin({0, 0});
  rect.set_anchorMax({0, 0});
  rect.set_pivot({0, 0});
  rect.set_sizeDelta({15, 14});
  rect.set_anchoredPosition({40, 20.375f});
  auto* image = imageObject->AddComponent<Image>();
  image->set_sprite(Sprite::Create(texture, Rect(900, 700, 15, 14), {0, 0}, 1.0f));
  image->set_color(Color(0, 0, 0, 1));
  fixture.Step();
  PixelBuffer frame = Screenshot::CaptureScreen();
  int inkInLastColumn = 0, inkElsewhere = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (frame.At(x, y).a < 128) continue;
      (x == 54 ? inkInLastColumn : inkElsewhere) += 1;
    }
  }
  EXPECT_EQ(inkInLastColumn, 14);
  EXPECT_EQ(inkElsewhere, 0);
}

// A picture turned by a quarter is drawn turned, not mirrored: SDL's software renderer copies a
// pair of triangles that fills an upright rectangle without turning it.
TEST(SdlSoftwareBackend, UiPicturesTurnedByAQuarterAreTurned) {
  testing_support::EngineFixture fixture;
  RenderSystem::Get().SetBackend(SdlRenderBackend::CreateSoftware(100, 60));
  // A see-through picture, its right half blue, drawn at half its size on grey.
  auto texture = Texture2D::Create(32, 32, Color32(0, 0, 0, 0));
  for (int y = 0; y < 32; ++y) {
    for (int x = 16; x < 32; ++x) texture->SetPixel(x, y, Color32(0, 0, 255, 255));
  }
  texture->Apply();
  auto* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* backObject = GameObject::CreateWith<RectTransform>("Back", &canvasObject->transform());
  auto& backRect = dynamic_cast<RectTransform&>(backObject->transform());
  backRect.set_anchorMin({0, 0});
  backRect.set_anchorMax({1, 1});
  backRect.set_sizeDelta({0, 0});
  backObject->AddComponent<Image>()->set_color(Color32(128, 128, 128, 255));
  const std::pair<float, bool> turns[] = {{90.0f, true}, {-90.0f, false}};
  for (const auto& [degrees, blueOnTop] : turns) {
    auto* imageObject = GameObject::CreateWith<RectTransform>("Picture", &canvasObject->transform());
    auto& rect = dynamic_cast<RectTransform&>(imageObject->transform());
    rect.set_anchorMin({0, 0});
    rect.set_anchorMax({0, 0});
    rect.set_sizeDelta({16, 16});
    rect.set_anchoredPosition({50, 30});
    rect.set_localRotation(Quaternion::AngleAxis(degrees, Vector3::forward()));
    imageObject->AddComponent<Image>()->set_sprite(Sprite::Create(texture, {0.5f, 0.5f}, 100.0f));
    fixture.Step();
    PixelBuffer frame = Screenshot::CaptureScreen();
    // Counter-clockwise, the right half comes up.
    const Color32 top = frame.At(50, 24), bottom = frame.At(50, 35);
    const Color32 blue(0, 0, 255, 255), grey(128, 128, 128, 255);
    EXPECT_EQ(top, blueOnTop ? blue : grey) << degrees;
    EXPECT_EQ(bottom, blueOnTop ? grey : blue) << degrees;
    Object::DestroyImmediate(imageObject);
  }
}

// A render texture the backend cannot make leaves the screen alone and reads back as nothing.
TEST(SdlSoftwareBackend, ACameraWhoseTextureCannotBeMadeDrawsNothing) {
  SoftwareScene scene;
  scene.backend->set_maxTextureSizeLimit(32);
  scene.fixture.Step();
  const PixelBuffer before = Screenshot::CaptureScreen();
  auto texture = RenderTexture::Create(64, 64);
  EXPECT_FALSE(RenderSystem::Get().PrepareTarget(*texture));
  scene.camera->set_backgroundColor(Color32(0, 255, 0, 255));
  scene.camera->set_targetTexture(texture);
  scene.camera->Render();
  EXPECT_EQ(Screenshot::CaptureScreen().pixels, before.pixels);
  EXPECT_TRUE(RenderSystem::Get().ReadPixels(texture.get()).empty());
  EXPECT_TRUE(RenderSystem::Get().PrepareTarget(*RenderTexture::Create(32, 32)));
}

// A camera drawing into a texture before the screen's camera leaves the screen's size alone:
// SDL reports the current target's size, which once shrank the next camera's view into the
// texture's corner and left the rest of the screen uncleared.
TEST(SdlSoftwareBackend, ATextureCameraBeforeTheScreenKeepsTheScreenWhole) {
  SoftwareScene scene;
  auto* go = GameObject::Create("Preview");
  go->transform().set_position({10, 5, -10});
  auto* preview = go->AddComponent<Camera>();
  preview->set_orthographicSize(8);
  preview->set_backgroundColor(Color32(255, 255, 255, 255));
  preview->set_depth(-1);
  preview->set_targetTexture(RenderTexture::Create(32, 32));
  scene.fixture.Step();
  scene.block->transform().set_position({-30, -20, 0});
  scene.fixture.Step();
  PixelBuffer frame = Screenshot::CaptureScreen();
  // The block moved to the bottom-left corner; where it was is background again.
  EXPECT_EQ(frame.At(60, 25), Color32(200, 200, 200, 255));
  EXPECT_EQ(frame.At(95, 55), Color32(200, 200, 200, 255));
  EXPECT_EQ(frame.At(20, 50), Color32(255, 0, 0, 255));
  PixelBuffer texture = RenderSystem::Get().ReadPixels(preview->targetTexture().get());
  ASSERT_EQ(texture.width, 32);
  EXPECT_EQ(texture.At(16, 16), Color32(255, 255, 255, 255));
}

// Text on a camera's canvas comes with the sprites' triangle split; its glyphs are still copied
// texel for texel from the atlas. Left to SDL's own handling of such quads, glyphs came out
// thickened or cut (the foot of the L in "Loop" went missing).
TEST(SdlSoftwareBackend, CameraCanvasTextDrawsEveryGlyphWhole) {
  testing_support::EngineFixture fixture;
  RenderSystem::Get().SetBackend(SdlRenderBackend::CreateSoftware(160, 40));
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->set_backgroundColor(Color32(255, 255, 255, 255));
  auto* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  auto* label = GameObject::CreateWith<RectTransform>("Label", &canvasObject->transform());
  dynamic_cast<RectTransform&>(label->transform()).set_sizeDelta({140, 20});
  auto* text = label->AddComponent<Text>();
  text->set_fontSize(13);
  text->set_color(Color(0, 0, 0, 1));
  for (const char* word : {"Loop", "Insert", "Tie", "Lily", "Faster"}) {
    text->set_text(word);
    fixture.Step();
    PixelBuffer frame = Screenshot::CaptureScreen();
    int drawn = 0;
    for (const Color32& c : frame.pixels) drawn += c.r < 128 ? 1 : 0;
    // Black on white: a pixel is dark where its texel is more than half covered.
    int inked = 0;
    for (const auto& c : text->textInfo().characters) {
      if (!c.isVisible) continue;
      GlyphAtlas& atlas = GlyphAtlas::For(*c.face, 13);
      const AtlasGlyph* g = atlas.Get(c.character);
      ASSERT_NE(g, nullptr);
      const Texture2D& page = *atlas.page(g->page);
      for (int y = g->y; y < g->y + g->height; ++y) {
        for (int x = g->x; x < g->x + g->width; ++x) inked += page.GetPixel(x, GlyphAtlas::kPageSize - 1 - y).a > 128 ? 1 : 0;
      }
    }
    EXPECT_EQ(drawn, inked) << word;
  }
}

// A sprite magnified far past the screen draws only what shows: SDL refuses to scale anything
// over 65535 pixels, and would otherwise scale the whole of it into scratch memory first.
TEST(SdlSoftwareBackend, ASpriteFarLargerThanTheScreenDrawsItsVisiblePart) {
  SoftwareScene scene;
  scene.block->gameObject().SetActive(false);
  auto texture = Texture2D::Create(2, 2, Color32(255, 0, 0, 255));
  texture->SetPixel(1, 0, Color32(0, 0, 255, 255));
  texture->SetPixel(1, 1, Color32(0, 0, 255, 255));
  texture->set_filterMode(FilterMode::Point);
  texture->Apply();
  render_test::RecordingScene::AddSprite("huge", {0, 0, 0}, Sprite::Create(texture, {0.5f, 0.5f}, 1.0f));
  // 100000 pixels a unit: the sprite is 200000 pixels wide, its two texels meet mid-screen.
  scene.camera->set_orthographicSize(3e-4f);
  scene.fixture.Step();
  PixelBuffer frame = Screenshot::CaptureScreen();
  EXPECT_EQ(frame.At(10, 30), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.At(48, 5), Color32(255, 0, 0, 255));
  EXPECT_EQ(frame.At(52, 55), Color32(0, 0, 255, 255));
  EXPECT_EQ(frame.At(90, 30), Color32(0, 0, 255, 255));
}
