/*
 * Checks what the render system hands to its backend, using a recording backend in place of a real
 * one. A test sets up components in a RecordingScene, steps the fixture, then reads the latest
 * frame's draw calls and the textures, clears or camera lists that go with it. In between, cameras
 * cull and sort the renderers, and neighbours that share a texture are merged. Unless a test
 * changes the camera, one unit is one pixel, the world origin is at the middle of the screen and
 * recorded y values grow downwards.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/VisibilityHandler.h"
#include "RenderTestScene.h"

using namespace engine;
using render_test::RecordingScene;

namespace {

// Keeps the vertex order, which the tests rely on: a plain sprite runs bottom left, bottom right,
// top right, top left.
std::vector<Vector2> Positions(const RecordingRenderBackend::DrawCall& call) {
  std::vector<Vector2> out;
  for (const auto& v : call.vertices) out.push_back(v.position);
  return out;
}

// The tolerance of a thousandth of a pixel absorbs rounding from rotations and scaling.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace

// Each key matters only when the ones before it are equal. "back" is drawn first despite order 100
// because its layer comes first, and "front" last despite -5. Within Default, order 0 precedes 3,
// then the farther z goes first: 5, the two at 0 in enabling order, then -5.
TEST(RenderDrawOrder, SortsByLayerThenOrderThenDepthThenEnabling) {
  // The place in this list decides the drawing order, and the names must exist before renderers
  // are assigned to them.
  SortingLayer::Define({"Background", "Default", "Foreground"});
  RecordingScene scene;
  auto sprite = RecordingScene::MakeSprite(4, 4);
  struct Case {
    const char* name;
    const char* layer;
    int order;
    float z;
  };
  // Listed in enabling order; the expected drawing order is below.
  const Case cases[] = {
      {"front", "Foreground", -5, 0}, {"high order", "Default", 3, 0}, {"far", "Default", 0, 5},
      {"near", "Default", 0, -5},     {"tie a", "Default", 0, 0},      {"tie b", "Default", 0, 0},
      {"back", "Background", 100, 0},
  };
  for (const auto& c : cases) {
    auto* r = RecordingScene::AddSprite(c.name, {0, 0, c.z}, sprite);
    r->set_sortingLayerName(c.layer);
    r->set_sortingOrder(c.order);
  }
  scene.fixture.Step();
  EXPECT_EQ(scene.DrawOrder(),
            (std::vector<std::string>{"back", "far", "tie a", "tie b", "near", "high order", "front"}));
  // The layer list is static, so these names are dropped before other tests run.
  SortingLayer::Define({});
}

// Clamping matters because plain truncation to 16 bits would turn 1 << 20 into 0 and silently move
// the renderer to the middle.
TEST(RenderDrawOrder, SortingOrderIsClampedToSixteenBits) {
  RecordingScene scene;
  auto* r = RecordingScene::AddSprite("a", {}, RecordingScene::MakeSprite(2, 2));
  r->set_sortingOrder(1 << 20);
  EXPECT_EQ(r->sortingOrder(), 32767);
  r->set_sortingOrder(-(1 << 20));
  EXPECT_EQ(r->sortingOrder(), -32768);
}

// The child has no rotation or scale of its own, so the result shows the parent's transform alone:
// scale first, then rotation, then offset.
TEST(RenderGeometry, SimpleSpriteFollowsPivotAndParentScaleAndRotation) {
  RecordingScene scene(200, 100);
  auto* parent = GameObject::Create("parent");
  parent->transform().set_localPosition({10, 20, 0});
  parent->transform().set_localScale({2, 3, 1});
  parent->transform().set_localEulerAngles({0, 0, 90});
  // 10 x 4 pixels, pivot at the bottom-left corner.
  RecordingScene::AddSprite("child", {5, 0, 0}, RecordingScene::MakeSprite(10, 4, {0, 0}), &parent->transform());
  scene.fixture.Step();
  ASSERT_EQ(scene.backend->draws().size(), 1u);
  auto p = Positions(scene.backend->draws()[0]);
  ASSERT_EQ(p.size(), 4u);
  // Local (x, y) -> rotate 90 about z -> (-y, x), after scaling (2x, 3y), then offset (10, 20).
  // World origin of the child: parent maps (5,0) to (10 - 0, 20 + 10) = (10, 30).
  // Screen: x = 100 + wx, y = 50 - wy.
  auto screen = [](float wx, float wy) { return Vector2(100 + wx, 50 - wy); };
  ExpectNear(p[0], screen(10, 30), "bottom left");
  ExpectNear(p[1], screen(10, 30 + 20), "bottom right (local x 10 -> world +y 20)");
  ExpectNear(p[2], screen(10 - 12, 30 + 20), "top right (local y 4 -> world -x 12)");
  ExpectNear(p[3], screen(10 - 12, 30), "top left");
}

TEST(RenderGeometry, FlipMirrorsAroundThePivot) {
  RecordingScene scene(200, 100);
  auto* r = RecordingScene::AddSprite("s", {}, RecordingScene::MakeSprite(10, 4, {0, 0}));
  r->set_flipX(true);
  // The pivot is the left edge, so the span 0 to 10 becomes -10 to 0. The bounds follow at once,
  // before a frame is drawn.
  EXPECT_EQ(r->localBounds().min(), Vector3(-10, 0, 0));
  scene.fixture.Step();
  auto p = Positions(scene.backend->draws().at(0));
  ExpectNear(p[0], {100, 50}, "pivot stays");
  ExpectNear(p[1], {90, 50}, "right edge goes left");
  // The texture coordinates stay with their corners, so the picture is mirrored.
  EXPECT_FLOAT_EQ(scene.backend->draws()[0].vertices[1].uv.x, 1.0f);
}

// A sliced sprite is a grid of 4 x 4 vertices, nine cells of two triangles each. At width 10 the
// two 10-pixel borders do not fit and are scaled by 10 / 20 to 5 each. The middle column then has
// no width, so its three cells are left out and 18 triangles become 12, while all 16 vertices
// stay.
TEST(RenderGeometry, SlicedSpriteKeepsCornersAndShrinksThemWhenTooSmall) {
  RecordingScene scene(400, 200);
  // 30 x 30 pixels with 10-pixel borders, pivot in the centre.
  auto sprite = RecordingScene::MakeSprite(30, 30, {0.5f, 0.5f}, {10, 10, 10, 10});
  struct Case {
    Vector2 size;
    std::vector<float> xs;  // grid columns in world x
    size_t triangles;
  };
  const Case cases[] = {
      {{100, 50}, {-50, -40, 40, 50}, 18},
      {{10, 50}, {-5, 0, 0, 5}, 12},  // borders halve; the middle column vanishes
  };
  for (const auto& c : cases) {
    auto* r = RecordingScene::AddSprite("panel", {}, sprite);
    r->set_drawMode(SpriteDrawMode::Sliced);
    r->set_size(c.size);
    scene.fixture.Step();
    ASSERT_EQ(scene.backend->draws().size(), 1u);
    const auto& call = scene.backend->draws()[0];
    ASSERT_EQ(call.vertices.size(), 16u);
    // The first four vertices form one row; 200 is the screen x of the world origin.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(call.vertices[static_cast<size_t>(i)].position.x, 200 + c.xs[static_cast<size_t>(i)], 1e-3f);
    // Recorded y grows downwards, so the first row is the bottom edge of the panel and the last
    // vertex its top right corner.
    EXPECT_NEAR(call.vertices[0].position.y, 100 + c.size.y / 2, 1e-3f);
    EXPECT_NEAR(call.vertices[15].position.y, 100 - c.size.y / 2, 1e-3f);
    EXPECT_EQ(call.indices.size() / 3, c.triangles);
    // The border columns sample the border pixels: u = 10/30 and 20/30.
    EXPECT_NEAR(call.vertices[1].uv.x, 1.0f / 3, 1e-5f);
    EXPECT_NEAR(call.vertices[2].uv.x, 2.0f / 3, 1e-5f);
    // Removed at once, so the next case again finds exactly one draw call.
    Object::DestroyImmediate(&r->gameObject());
  }
}

// Sprites 1 and 2 are neighbours with one texture and merge into 2 x 6 = 12 indices. Sprite 4 has
// that texture too but cannot join them, because sprite 3 has to be drawn in between.
TEST(RenderGeometry, ConsecutiveSpritesOfOneTextureShareADrawCall) {
  RecordingScene scene;
  auto a = RecordingScene::MakeSprite(4, 4);
  auto b = RecordingScene::MakeSprite(4, 4);
  RecordingScene::AddSprite("1", {}, a)->set_sortingOrder(1);
  RecordingScene::AddSprite("2", {}, a)->set_sortingOrder(2);
  RecordingScene::AddSprite("3", {}, b)->set_sortingOrder(3);
  RecordingScene::AddSprite("4", {}, a)->set_sortingOrder(4);
  scene.fixture.Step();
  ASSERT_EQ(scene.backend->draws().size(), 3u);
  EXPECT_EQ(scene.backend->draws()[0].indices.size(), 12u);
  EXPECT_EQ(scene.backend->draws()[0].texture, scene.backend->draws()[2].texture);
  EXPECT_NE(scene.backend->draws()[0].texture, scene.backend->draws()[1].texture);
}

// Pixel changes stay on the CPU side until Apply, and the backend copy is renewed at the next
// frame after it. Drawing the same texture for three frames costs one upload.
TEST(RenderTextures, UploadsOnceUntilAppliedAndFlatTintUsesTheShape) {
  RecordingScene scene;
  auto texture = Texture2D::Create(2, 1, Color32(10, 20, 30, 255));
  texture->SetPixel(1, 0, Color32(0, 0, 0, 0));
  texture->Apply();
  auto* r = RecordingScene::AddSprite("s", {}, Sprite::Create(texture, {0.5f, 0.5f}, 1));
  scene.fixture.Step(3);
  BackendTexture handle = scene.backend->draws().at(0).texture;
  EXPECT_EQ(scene.backend->textures().at(handle).uploads, 1);
  texture->SetPixel(0, 0, Color32(1, 2, 3, 255));
  scene.fixture.Step();
  EXPECT_EQ(scene.backend->textures().at(handle).uploads, 1) << "changes wait for Apply";
  texture->Apply();
  scene.fixture.Step();
  EXPECT_EQ(scene.backend->textures().at(handle).uploads, 2);
  EXPECT_EQ(scene.backend->textures().at(handle).pixels[0], Color32(1, 2, 3, 255));

  r->set_tint(TintMode::Flat);
  r->set_color(Color(1, 0, 0, 1));
  scene.fixture.Step();
  // Looked up again from the draw call, because flat tint draws with a white version of the
  // picture that keeps only its alpha. The opaque pixel becomes (255, 255, 255, 255) and the clear
  // one (255, 255, 255, 0), so the vertex colour alone decides the colour.
  const auto& flat = scene.backend->textures().at(scene.backend->draws().at(0).texture);
  EXPECT_EQ(flat.pixels[0], Color32(255, 255, 255, 255));
  EXPECT_EQ(flat.pixels[1], Color32(255, 255, 255, 0));
  EXPECT_EQ(scene.backend->draws()[0].vertices[0].color, Color32(255, 0, 0, 255));
}

TEST(RenderTextures, BackendCopyIsReleasedWithTheLastOwner) {
  RecordingScene scene;
  auto* r = RecordingScene::AddSprite("s", {}, RecordingScene::MakeSprite(2, 2));
  scene.fixture.Step();
  EXPECT_EQ(scene.backend->textures().size(), 1u);
  // The renderer held the last reference to the sprite, and the sprite the last one to its
  // texture. The backend's copy is gone after the next frame.
  r->set_sprite(nullptr);
  scene.fixture.Step();
  EXPECT_TRUE(scene.backend->textures().empty());
}

TEST(RenderCulling, ByLayerMaskViewAndActivity) {
  RecordingScene scene(200, 100);
  auto sprite = RecordingScene::MakeSprite(10, 10);
  RecordingScene::AddSprite("inside", {0, 0, 0}, sprite);
  // The view ends at x = 100. This sprite spans 99 to 109 and is kept, while the next one spans
  // 101 to 111 and is culled.
  RecordingScene::AddSprite("edge", {104, 0, 0}, sprite);  // overlaps the right edge by one pixel
  RecordingScene::AddSprite("outside", {106, 0, 0}, sprite);
  // The camera stands at z = -10 and looks towards larger z, so z = -20 is behind it.
  RecordingScene::AddSprite("behind camera", {0, 0, -20}, sprite);
  auto* ui = RecordingScene::AddSprite("ui", {0, 0, 0}, sprite);
  ui->gameObject().set_layer(LayerMask::NameToLayer("UI"));
  auto* hidden = RecordingScene::AddSprite("hidden", {0, 0, 0}, sprite);
  hidden->gameObject().SetActive(false);
  auto* disabled = RecordingScene::AddSprite("disabled", {0, 0, 0}, sprite);
  disabled->set_enabled(false);

  // The two masks split the scene: the main camera skips the UI layer and the second camera sees
  // nothing else.
  scene.camera->set_cullingMask(~LayerMask::GetMask({"UI"}));
  auto* uiCameraObject = GameObject::Create("UI Camera");
  uiCameraObject->transform().set_position({0, 0, -10});
  auto* uiCamera = uiCameraObject->AddComponent<Camera>();
  uiCamera->set_depth(1);
  uiCamera->set_cullingMask(LayerMask::GetMask({"UI"}));
  // Clearing only depth keeps the picture the main camera has already drawn.
  uiCamera->set_clearFlags(CameraClearFlags::Depth);

  scene.fixture.Step();
  EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"inside", "edge"}));
  ASSERT_EQ(uiCamera->drawList().size(), 1u);
  EXPECT_EQ(uiCamera->drawList()[0].renderer, ui);
  // Cameras render by depth: the main camera's clear, its draw, then the UI camera's draw.
  EXPECT_EQ(scene.backend->clears().size(), 1u);
  EXPECT_EQ(Camera::main(), scene.camera);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{scene.camera, uiCamera}));
}

namespace {
// Sits on the same object as the renderer and keeps the callbacks in the order they arrive, so
// repeated or missing ones show up.
class VisibilityProbe : public Component, public VisibilityHandler {
 public:
  void OnBecameVisible() override { events.push_back("visible"); }
  void OnBecameInvisible() override { events.push_back("invisible"); }
  std::vector<std::string> events;
};
}  // namespace

// Callbacks mark changes, not frames: two steps in view give a single "visible". At x = 500 the
// sprite is far beyond the view's edge at 100.
TEST(RenderVisibility, CallbacksWhenEnteringAndLeavingEveryCameraOrDisabled) {
  RecordingScene scene(200, 100);
  auto* r = RecordingScene::AddSprite("s", {0, 0, 0}, RecordingScene::MakeSprite(10, 10));
  auto* probe = r->gameObject().AddComponent<VisibilityProbe>();
  scene.fixture.Step(2);
  EXPECT_TRUE(r->isVisible());
  r->transform().set_position({500, 0, 0});
  scene.fixture.Step(2);
  EXPECT_FALSE(r->isVisible());
  r->transform().set_position({0, 0, 0});
  scene.fixture.Step();
  // No step follows, so disabling has to report "invisible" at once.
  r->set_enabled(false);
  EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

// The viewport starts at pixel 200 and is 200 pixels high for 20 units, so one unit is 10 pixels.
// The camera's own position (30, 40) maps to the viewport's middle, (300, 100). Here screen y
// grows upwards, and z is the distance from the camera: 0 - (-10) = 10.
TEST(RenderCamera, ConversionsRoundTripThroughAViewport) {
  RecordingScene scene(400, 200);
  scene.camera->transform().set_position({30, 40, -10});
  scene.camera->set_orthographicSize(10);
  scene.camera->set_rect({0.5f, 0.0f, 0.5f, 1.0f});  // the right half: 200 x 200 pixels
  EXPECT_EQ(scene.camera->pixelWidth(), 200);
  EXPECT_FLOAT_EQ(scene.camera->aspect(), 1.0f);
  Vector3 screen = scene.camera->WorldToScreenPoint({30, 40, 0});
  EXPECT_EQ(screen, Vector3(300, 100, 10));
  EXPECT_EQ(scene.camera->WorldToScreenPoint({40, 50, 0}), Vector3(400, 200, 10));
  // The way back: (250 - 300) / 10 = -5 gives x = 25, and (50 - 100) / 10 = -5 gives y = 35.
  EXPECT_EQ(scene.camera->ScreenToWorldPoint({250, 50, 10}), Vector3(25, 35, 0));
  EXPECT_EQ(scene.camera->WorldToViewportPoint({20, 30, 0}), Vector3(0, 0, 10));
}

TEST(RenderCamera, RenderTextureTargetAndReadBack) {
  RecordingScene scene(200, 100);
  auto target = RenderTexture::Create(64, 32);
  scene.camera->set_targetTexture(target);
  scene.camera->set_backgroundColor(Color(0, 1, 0, 1));
  RecordingScene::AddSprite("s", {}, RecordingScene::MakeSprite(4, 4));
  scene.fixture.Step();
  ASSERT_EQ(scene.backend->draws().size(), 1u);
  // Target 0 is the screen, so any other value means the draw went to the texture.
  EXPECT_NE(scene.backend->draws()[0].target, 0u);
  EXPECT_EQ(scene.camera->pixelWidth(), 64);
  PixelBuffer pixels = RenderSystem::Get().ReadPixels(target.get());
  ASSERT_EQ(pixels.width, 64);
  // The 4 x 4 sprite sits in the middle of the 64 x 32 target, so this pixel near the corner shows
  // the background colour.
  EXPECT_EQ(pixels.At(5, 5), Color32(0, 255, 0, 255));
}

// Each point yields two vertices, half the width to either side, so three points give 6. The two
// segments need two triangles each, which makes 12 indices.
TEST(RenderLines, WidthIsCentredOnThePolyline) {
  RecordingScene scene(200, 100);
  auto* go = GameObject::Create("line");
  auto* line = go->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  line->set_widthMultiplier(2);
  line->set_color(Color(0, 0, 1, 1));
  scene.fixture.Step();
  ASSERT_EQ(scene.backend->draws().size(), 1u);
  const auto& call = scene.backend->draws()[0];
  // Lines are drawn without a texture, recorded as 0, so their colour comes from the vertices
  // alone.
  EXPECT_EQ(call.texture, 0u);
  ASSERT_EQ(call.vertices.size(), 6u);
  EXPECT_EQ(call.indices.size(), 12u);
  ExpectNear(call.vertices[0].position, {100, 49}, "start, upper side");
  ExpectNear(call.vertices[1].position, {100, 51}, "start, lower side");
  // The corner is mitred: both sides meet at (9, 1) and (11, -1).
  ExpectNear(call.vertices[2].position, {109, 49}, "corner inner");
  ExpectNear(call.vertices[3].position, {111, 51}, "corner outer");
  EXPECT_EQ(call.vertices[5].color, Color32(0, 0, 255, 255));
}

// No scene is built: sizes and rectangles are checked on creation, before any backend is involved.
TEST(RenderSprites, RejectBadInput) {
  auto texture = Texture2D::Create(8, 8);
  // The rectangle would end at 4 + 8 = 12, beyond the 8 pixels of the texture.
  EXPECT_THROW(Sprite::Create(texture, Rect(4, 4, 8, 8), {0, 0}), std::invalid_argument);
  EXPECT_THROW(Sprite::Create(texture, Rect(0, 0, 0, 8), {0, 0}), std::invalid_argument);
  EXPECT_THROW(Sprite::Create(texture, {0, 0}, 0.0f), std::invalid_argument);
  EXPECT_THROW(Sprite::Create(nullptr, {0, 0}), std::invalid_argument);
  EXPECT_THROW(Texture2D::Create(0, 4), std::invalid_argument);
  EXPECT_THROW(Texture2D::Create(16385, 4), std::invalid_argument);
  // The pivot is a fraction of the 4 x 2 rectangle, so it lies at pixel (1, 1) inside it. At 2
  // pixels a unit the size is 2 x 1, and the centre lies (2 - 1) / 2 = 0.5 units right of the
  // pivot.
  auto sprite = Sprite::Create(texture, Rect(2, 2, 4, 2), {0.25f, 0.5f}, 2.0f);
  EXPECT_EQ(sprite->pivot(), Vector2(1, 1));
  EXPECT_EQ(sprite->bounds().center, Vector3(0.5f, 0, 0));
  EXPECT_EQ(sprite->bounds().size(), Vector3(2, 1, 0));
}
