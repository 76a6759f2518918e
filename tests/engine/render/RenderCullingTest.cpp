/*
 * Checks which renderers end up in a camera's draw list as objects, bounds and the camera change.
 * Every test builds a RecordingScene whose camera shows 200 by 100 units around the origin,
 * changes something, runs a frame with Step and only then compares DrawOrder, which gives names in
 * drawing order. Hand-placed cases pin down single causes, with Probe counting how often its
 * bounds are asked for. The last test instead compares many random frames with a plain bounds
 * check over all sprites.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "RenderTestScene.h"

using namespace engine;
using render_test::RecordingScene;

namespace {

// A square of `size` units from `offset` that counts how often the cameras look at it. With
// `reports` off it changes its bounds without telling anyone, as renderers of other kinds may.
class Probe : public Renderer {
 public:
  explicit Probe(bool reports = true) { reportsBoundsChanges_ = reports; }
  [[nodiscard]] Bounds localBounds() const override {
    // Counting needs `looks` to be mutable, because this query is const. Tests zero the counter
    // after the first frames, so the cost of registering a probe is not counted.
    ++looks;
    return Bounds::FromMinMax({offset, 0, 0}, {offset + size, size, 0});
  }
  // Always true, so a probe's presence in the draw list depends on its bounds and never on missing
  // content.
  [[nodiscard]] bool HasGeometry() const override { return true; }
  void Draw(RenderBatch&) const override {}
  float size = 2;
  float offset = 0;
  mutable int looks = 0;
};

// `position` is local: under a parent at x = 10000, a probe given x = 300 stands at 10300. The
// returned component belongs to its game object, so callers don't delete it.
Probe* AddProbe(const std::string& name, Vector3 position, Transform* parent = nullptr, bool reports = true) {
  auto* go = GameObject::Create(name, parent);
  go->transform().set_localPosition(position);
  return go->AddComponent<Probe>(reports);
}

}  // namespace

TEST(RenderCulling, FarRenderersAreNotLookedAtAndOneMovedIntoViewIsDrawnThatFrame) {
  RecordingScene scene(200, 100);
  auto* far = &GameObject::Create("far")->transform();
  far->set_position({10000, 0, 0});
  std::vector<Probe*> probes;
  for (int i = 0; i < 500; ++i) probes.push_back(AddProbe("far " + std::to_string(i), {300.0f * i, 0, 0}, far));
  auto* near = AddProbe("near", {0, 0, 0});
  scene.fixture.Step(2);
  for (auto* p : probes) p->looks = 0;
  near->looks = 0;
  scene.fixture.Step();
  int farLooks = 0;
  for (auto* p : probes) farLooks += p->looks;
  EXPECT_EQ(farLooks, 0);
  // Shows that the counter does run in this frame; without it, zero looks at the far probes would
  // prove nothing.
  EXPECT_GT(near->looks, 0);
  EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"near"}));

  // The parent's move brings probe 200 (300 units from the next) to x = 10; the same frame draws it.
  far->set_position({-59990, 0, 0});
  // A single frame only: a probe that turned up one frame late would fail here. Its neighbours
  // stand at x = -290 and 310, still outside the view.
  scene.fixture.Step();
  EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"far 200", "near"}));  // enabled first
  EXPECT_TRUE(probes[200]->isVisible());
  far->set_position({10000, 0, 0});
  scene.fixture.Step();
  EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"near"}));
  EXPECT_FALSE(probes[200]->isVisible());
}

TEST(RenderCulling, ChangedBoundsBringARendererIntoViewTheSameFrame) {
  struct Case {
    const char* what;
    std::function<Renderer*()> make;    // just off the right edge (x > 100)
    std::function<void(Renderer*)> change;  // reaches into the view
  };
  // The cases hold functions, not renderers, so each object is made inside its own scene. Widths
  // are chosen around the edge at x = 100: at x = 110 a width of 4 covers 108 to 112, a width of
  // 30 covers 95 to 125. The flipped sprite has its pivot on its left side, so it goes from
  // 102..106 to 98..102. The one without a sprite already stands in view, but has nothing to draw.
  const Case cases[] = {
      {"sliced size",
       [] {
         auto* r = RecordingScene::AddSprite("r", {110, 0, 0}, RecordingScene::MakeSprite(4, 4));
         r->set_drawMode(SpriteDrawMode::Sliced);
         return r;
       },
       [](Renderer* r) { static_cast<SpriteRenderer*>(r)->set_size({30, 4}); }},
      {"sprite", [] { return RecordingScene::AddSprite("r", {110, 0, 0}, RecordingScene::MakeSprite(4, 4)); },
       [](Renderer* r) { static_cast<SpriteRenderer*>(r)->set_sprite(RecordingScene::MakeSprite(30, 4)); }},
      {"flip", [] { return RecordingScene::AddSprite("r", {102, 0, 0}, RecordingScene::MakeSprite(4, 4, {0, 0.5f})); },
       [](Renderer* r) { static_cast<SpriteRenderer*>(r)->set_flipX(true); }},
      {"sprite from none",
       [] { return RecordingScene::AddSprite("r", {90, 0, 0}, nullptr); },
       [](Renderer* r) { static_cast<SpriteRenderer*>(r)->set_sprite(RecordingScene::MakeSprite(4, 4)); }},
      {"line point",
       [] {
         // The object stays at the origin, so the points mean the same in local and world space.
         auto* line = GameObject::Create("r")->AddComponent<LineRenderer>();
         line->SetPositions({{200, 0, 0}, {210, 0, 0}});
         return line;
       },
       [](Renderer* r) { static_cast<LineRenderer*>(r)->SetPosition(0, {0, 0, 0}); }},
      {"line space",
       [] {
         auto* go = GameObject::Create("r");
         go->transform().set_position({300, 0, 0});
         auto* line = go->AddComponent<LineRenderer>();
         // Relative to the object the line covers x = 300 to 310; the same points read as world
         // positions cover 0 to 10.
         line->set_useWorldSpace(false);
         line->SetPositions({{0, 0, 0}, {10, 0, 0}});
         return line;
       },
       [](Renderer* r) { static_cast<LineRenderer*>(r)->set_useWorldSpace(true); }},
      {"untold bounds", [] { return AddProbe("r", {101, 0, 0}, nullptr, false); },
       [](Renderer* r) { static_cast<Probe*>(r)->offset = -5; }},
  };
  for (const auto& c : cases) {
    RecordingScene scene(200, 100);
    Renderer* r = c.make();
    scene.fixture.Step(2);
    // Guards the setup: a renderer already drawn here would let the check after the change pass
    // for nothing.
    EXPECT_TRUE(scene.DrawOrder().empty()) << c.what;
    c.change(r);
    scene.fixture.Step();
    EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"r"})) << c.what;
  }
}

TEST(RenderCulling, OverlappingSpritesKeepTheirOrderAfterOneLeftAndCameBack) {
  RecordingScene scene(200, 100);
  auto sprite = RecordingScene::MakeSprite(10, 10);
  RecordingScene::AddSprite("a", {0, 0, 0}, sprite);
  auto* b = RecordingScene::AddSprite("b", {0, 0, 0}, sprite);
  RecordingScene::AddSprite("c", {0, 0, 0}, sprite);
  scene.fixture.Step();
  EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"a", "b", "c"}));
  b->transform().set_position({5000, 0, 0});
  scene.fixture.Step();
  EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"a", "c"}));
  // Back at (2, 1) the sprite covers x from -3 to 7 and still overlaps both others. No sorting
  // order is set, so it must return between them and not at the end.
  b->transform().set_position({2, 1, 0});
  scene.fixture.Step();
  EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(RenderCulling, ATurnedCameraSeesWhatItsTurnedViewCovers) {
  RecordingScene scene(200, 100);
  RecordingScene::AddSprite("above", {0, 80, 0}, RecordingScene::MakeSprite(4, 4));
  RecordingScene::AddSprite("right", {80, 0, 0}, RecordingScene::MakeSprite(4, 4));
  scene.fixture.Step();
  EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"right"}));
  // A quarter turn swaps the view's extents: it now covers 50 units to each side and 100 up and
  // down, so y = 80 comes in and x = 80 drops out.
  scene.camera->transform().set_rotation(Quaternion::Euler(0, 0, 90));
  scene.fixture.Step();
  EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"above"}));
}

// Sprites under moving parents, shown, hidden, resized, flipped, swapped and reparented while the
// camera roams; each frame's draw list equals the one worked out from every sprite's bounds.
TEST(RenderCulling, DrawListsEqualTheTestOfEverySpriteThroughRandomChanges) {
  RecordingScene scene(200, 100);
  // The fixed seed makes a failure repeatable on one toolchain. Another standard library may map
  // the numbers differently, and the order in which a call's arguments draw them is not fixed
  // either.
  std::mt19937 random(11);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  // Whole numbers from -range to range: a range of 2 picks 0 to 4 and gives -2 to 2.
  auto coordinate = [&](int range) { return static_cast<float>(pick(2 * range + 1) - range); };
  // The 300 tall sprite can cross the whole view with both ends outside it, so a test of corners
  // or centres alone would miss it.
  const std::vector<std::shared_ptr<Sprite>> sprites = {
      RecordingScene::MakeSprite(2, 2), RecordingScene::MakeSprite(6, 4, {0, 0}),
      RecordingScene::MakeSprite(40, 2), RecordingScene::MakeSprite(2, 300)};
  std::vector<Transform*> parents;
  for (int i = 0; i < 6; ++i) {
    parents.push_back(&GameObject::Create("parent " + std::to_string(i))->transform());
    parents.back()->set_position({coordinate(300), coordinate(300), 0});
  }
  std::vector<SpriteRenderer*> all;
  for (int i = 0; i < 400; ++i) {
    Transform* parent = pick(4) == 0 ? nullptr : parents[static_cast<size_t>(pick(6))];
    auto* r = RecordingScene::AddSprite("s" + std::to_string(i), {coordinate(300), coordinate(300), coordinate(2)},
                                        sprites[static_cast<size_t>(pick(4))], parent);
    r->set_sortingOrder(i);  // one order each: the list's order follows from it alone
    all.push_back(r);
  }
  auto expected = [&] {
    Vector3 cam = scene.camera->transform().position();
    std::vector<SpriteRenderer*> seen;
    for (auto* r : all) {
      if (!r->isActiveAndEnabled() || !r->HasGeometry()) continue;
      Bounds b = r->bounds();
      // Strict comparisons: a sprite that merely touches the view's edge counts as seen, which
      // whole-number positions make likely. The half extents are fixed, so this holds only while
      // the camera is neither turned nor resized.
      if (b.max().x < cam.x - 100 || b.min().x > cam.x + 100 || b.max().y < cam.y - 50 || b.min().y > cam.y + 50) continue;
      seen.push_back(r);
    }
    std::sort(seen.begin(), seen.end(), [](auto* a, auto* b) { return a->sortingOrder() < b->sortingOrder(); });
    std::vector<std::string> names;
    for (auto* r : seen) names.push_back(r->gameObject().name());
    return names;
  };
  for (int frame = 0; frame < 60; ++frame) {
    for (int change = 0; change < 12; ++change) {
      SpriteRenderer* r = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
      switch (pick(9)) {
        case 0: parents[static_cast<size_t>(pick(6))]->set_position({coordinate(300), coordinate(300), 0}); break;
        case 1: r->transform().set_localPosition({coordinate(300), coordinate(300), coordinate(2)}); break;
        case 2:
          r->set_drawMode(SpriteDrawMode::Sliced);
          r->set_size({static_cast<float>(1 + pick(60)), static_cast<float>(1 + pick(60))});
          break;
        case 3: r->set_flipX(!r->flipX()); break;
        case 4: r->set_enabled(!r->enabled()); break;
        case 5: parents[static_cast<size_t>(pick(6))]->gameObject().SetActive(pick(3) != 0); break;
        case 6: r->set_sprite(pick(5) == 0 ? nullptr : sprites[static_cast<size_t>(pick(4))]); break;
        case 7: r->transform().SetParent(pick(3) == 0 ? nullptr : parents[static_cast<size_t>(pick(6))], pick(2) == 0); break;
        // Depth stays at -10, in front of sprites at -2 to 2, since `expected` does not look at
        // depth.
        case 8: scene.camera->transform().set_position({coordinate(300), coordinate(300), -10}); break;
      }
    }
    scene.fixture.Step();
    // Stops at the first differing frame, because changes pile up and later frames would only
    // repeat the difference.
    ASSERT_EQ(scene.DrawOrder(), expected()) << "frame " << frame;
  }
}
