/*
 * Checks what the UI hands to the renderer, using a backend that records draw calls instead of
 * showing them. The tests place graphics with the fixture, step a frame and look at the recorded
 * vertices, colours, textures and clip rectangles, or fill a mesh directly. Layout counts y from
 * the bottom of the screen and recorded positions from the top, so the expected values are flipped
 * with 800 - y. The camera canvas tests also check the scale that fits the canvas to the view.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIMesh.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// The raw pointer is taken before the move, as the render system owns the backend afterwards. It
// stays valid only until the backend is replaced.
RecordingRenderBackend* UseRecording() {
  auto made = std::make_unique<RecordingRenderBackend>(1280, 800);
  RecordingRenderBackend* backend = made.get();
  RenderSystem::Get().SetBackend(std::move(made));
  return backend;
}

// Takes the smallest x and y separately, which gives the corner of the bounding box. A draw
// without vertices returns the starting value of 1e9.
Vector2 MinOf(const RecordingRenderBackend::DrawCall& d) {
  Vector2 m{1e9f, 1e9f};
  for (const auto& v : d.vertices) m = {std::min(m.x, v.position.x), std::min(m.y, v.position.y)};
  return m;
}

TEST(UIRenderTest, OverlayImagesDrawInOrderWithScreenPixelsAndMaskClips) {
  UIFixture ui;
  RecordingRenderBackend* backend = UseRecording();
  auto& back = ui.Rect("back", 100, 100, 200, 50);
  back.gameObject().AddComponent<Image>()->set_color(Color(1, 0, 0, 1));
  auto& viewport = ui.Rect("viewport", 400, 0, 100, 100);
  viewport.gameObject().AddComponent<RectMask2D>();
  // Spans y 50 to 250 in a viewport that ends at 100, so the mask has something to cut. The clip's
  // top is 800 - 100 = 700.
  auto& inside = ui.Rect("inside", 0, 50, 100, 200, &viewport);
  auto texture = Texture2D::Create(4, 4, Color32::white());
  inside.gameObject().AddComponent<Image>()->set_sprite(Sprite::Create(texture, {0.5f, 0.5f}, 100.0f));
  ui.Step();
  const auto& draws = backend->draws();
  ASSERT_EQ(draws.size(), 2u) << "one untextured draw, then the masked textured one";
  EXPECT_EQ(MinOf(draws[0]), Vector2(100, 800 - 150)) << "y runs down from the top of the screen";
  EXPECT_EQ(draws[0].vertices[0].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(draws[1].texture != 0, true);
  EXPECT_EQ(draws[1].clip, (RectInt{400, 700, 100, 100})) << "the viewport clips the image that leaves it";
}

TEST(UIRenderTest, SlicedImageKeepsItsBorders) {
  UIFixture ui;
  auto& r = ui.Rect("panel", 0, 0, 100, 60);
  auto* image = r.gameObject().AddComponent<Image>();
  image->set_sprite(Sprite::Create(Texture2D::Create(24, 24, Color32::white()), {0.5f, 0.5f}, 100.0f, {8, 8, 8, 8}));
  image->type = Image::Type::Sliced;
  ui.Step();
  UIMesh mesh;
  image->PopulateMesh(mesh);
  // Nine cells of four vertices each. Without the centre, eight cells leave 32.
  ASSERT_EQ(mesh.vertices.size(), 36u);
  // The lower-left corner quad is 8 x 8 units with the sprite's corner uvs.
  EXPECT_EQ(mesh.vertices[2].position, Vector3(8, 8, 0));
  EXPECT_EQ(mesh.vertices[2].uv, Vector2(8.0f / 24, 8.0f / 24));
  EXPECT_FLOAT_EQ(image->minWidth(), 16.0f);
  image->fillCenter = false;
  // Empties the mesh so that the second count covers only the second fill.
  mesh.Clear();
  image->PopulateMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 32u);
}

TEST(UIRenderTest, CameraCanvasSitsInFrontOfItsCameraAndTakesClicksThroughIt) {
  UIFixture ui;
  RecordingRenderBackend* backend = UseRecording();
  auto* camObject = GameObject::Create("Dialog Camera");
  camObject->transform().set_position({1000, 0, -10});
  auto* camera = camObject->AddComponent<Camera>();
  camera->set_orthographicSize(200);  // two world units per... 400 units over 800 pixels
  ui.canvas->renderMode = RenderMode::ScreenSpaceCamera;
  ui.canvas->worldCamera = camera;
  auto& r = ui.Rect("button", 100, 100, 200, 40);
  r.gameObject().AddComponent<Image>();
  auto* button = r.gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ui.Step(2);
  RectTransform& root = ui.canvas->rectTransform();
  EXPECT_EQ(root.rectSize(), Vector2(1280, 800));
  // The canvas lies 100 units in front of the camera: -10 + 100 = 90. Its scale is 400 / 800 = 0.5
  // units per pixel.
  EXPECT_EQ(root.position(), Vector3(1000, 0, 90));
  EXPECT_FLOAT_EQ(root.localScale().x, 0.5f);
  ui.Click(150, 120);
  EXPECT_EQ(clicks, 1);
  // The button ends at x = 300, so this click misses it.
  ui.Click(350, 120);
  EXPECT_EQ(clicks, 1);
  bool drewButton = false;
  for (const auto& d : backend->draws()) {
    if (!d.vertices.empty() && MinOf(d) == Vector2(100, 800 - 140)) drewButton = true;
  }
  EXPECT_TRUE(drewButton) << "the camera draws the canvas where the screen point hits it";
}

// Text on a camera canvas is rasterised for the pixels it covers, not for the world units.
TEST(UIRenderTest, CameraCanvasTextIsRasterisedForScreenPixels) {
  UIFixture ui;
  UseRecording();
  auto& r = ui.Rect("label", 100, 100, 200, 40);
  auto* text = r.gameObject().AddComponent<Text>();
  text->set_text("A");
  ui.Step();
  EXPECT_FLOAT_EQ(text->ScreenPixelsPerUnit(), 1.0f);
  auto* camera = GameObject::Create("UI Camera")->AddComponent<Camera>();
  camera->set_orthographicSize(4);
  ui.canvas->renderMode = RenderMode::ScreenSpaceCamera;
  ui.canvas->worldCamera = camera;
  ui.Step();
  // The view is 8 units high over 800 pixels, so the scale is about 0.01, yet one canvas unit
  // still covers one pixel.
  EXPECT_LT(text->transform().lossyScale().y, 0.02f);
  EXPECT_FLOAT_EQ(text->ScreenPixelsPerUnit(), 1.0f);
}

}  // namespace
