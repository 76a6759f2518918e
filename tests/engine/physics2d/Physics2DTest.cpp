/*
 * Checks which points lie inside each collider shape under moved, turned and scaled transforms,
 * and then in which order a query returns colliders stacked on one spot. The first test asks each
 * collider directly and through Physics2D, and the two must agree. The second varies renderer,
 * order, depth, layer and active state, and reads the result into buffers of two sizes while
 * counting allocations.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "AllocationCounter.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {
template <class T>
T* AddCollider(const std::string& name, Vector3 position, Transform* parent = nullptr) {
  auto* go = GameObject::Create(name, parent);
  go->transform().set_localPosition(position);
  return go->AddComponent<T>();
}
}  // namespace

TEST(Physics2DShapes, PointsInsideBoxesCirclesAndPolygonsUnderTransforms) {
  testing_support::EngineFixture fixture;
  auto* parent = GameObject::Create("parent");
  parent->transform().set_localPosition({100, 0, 0});
  parent->transform().set_localScale({2, 4, 1});
  parent->transform().set_localEulerAngles({0, 0, 90});

  // A 2 x 1 box at local offset (1, 0): scaled to 4 x 2, turned a quarter and moved, it spans
  // x 98..102, y 0..4 in the world.
  auto* box = AddCollider<BoxCollider2D>("box", {}, &parent->transform());
  // A local point (x, y) lands at (100 - 4y, 2x), so the corner (2, 0.5) goes to (98, 4).
  box->set_size({2, 1});
  box->set_offset({1, 0});
  // A circle of radius 1 under scale (3, 1): stays round with radius 3.
  auto* circle = AddCollider<CircleCollider2D>("circle", {0, 50, 0});
  circle->set_radius(1);
  circle->transform().set_localScale({3, 1, 1});
  // A square with a square hole (second path).
  auto* poly = AddCollider<PolygonCollider2D>("poly", {0, -50, 0});
  poly->set_points({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
  // The centre lies within both paths and counts as outside; (1.5, -50) lies within the outer one
  // only and counts as inside.
  poly->SetPath(1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});

  struct Case {
    Collider2D* collider;
    Vector2 point;
    bool inside;
  };
  const Case cases[] = {
      {box, {100, 2}, true},      {box, {98.05f, 3.9f}, true},   {box, {100, 4.1f}, false},  {box, {102.1f, 2}, false},
      {circle, {0, 52.9f}, true}, {circle, {2.9f, 50}, true},    {circle, {0, 53.1f}, false},
      {poly, {1.5f, -50}, true},  {poly, {0, -50}, false},       {poly, {2.5f, -50}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.collider->OverlapPoint(c.point), c.inside) << c.collider->gameObject().name() << " at " << c.point.x << ", " << c.point.y;
    Collider2D* hit = Physics2D::OverlapPoint(c.point);
    // The shapes are far apart, so a point outside its own collider hits none of the others
    // either.
    EXPECT_EQ(hit == c.collider, c.inside) << c.collider->gameObject().name();
  }
  Bounds b = box->bounds();
  EXPECT_NEAR(b.min().x, 98, 1e-4f);
  EXPECT_NEAR(b.max().y, 4, 1e-4f);
}

TEST(Physics2DQuery, TopmostFirstIntoAFixedBufferWithoutAllocating) {
  testing_support::EngineFixture fixture;
  auto sprite = Sprite::Create(Texture2D::Create(2, 2), {0.5f, 0.5f}, 1);
  // Makes a 10 x 10 box centred on the origin, so they all contain (1, 1) and differ only in what
  // decides the order or leaves them out.
  auto make = [&](const std::string& name, int order, float z, bool withRenderer) {
    auto* c = AddCollider<BoxCollider2D>(name, {0, 0, z});
    c->set_size({10, 10});
    if (withRenderer) {
      auto* r = c->gameObject().AddComponent<SpriteRenderer>();
      r->set_sprite(sprite);
      r->set_sortingOrder(order);
    }
    return c;
  };
  make("measure", 0, 0, false);
  make("note", 5, 0, true);
  make("staff", 1, 0, true);
  make("staff nearer", 1, -1, true);
  auto* ignored = make("ignored", 9, 0, true);
  // The default mask leaves this layer out, though order 9 would put the box on top.
  ignored->gameObject().set_layer(LayerMask::NameToLayer("Ignore Raycast"));
  make("inactive", 9, 0, true)->gameObject().SetActive(false);
  make("disabled", 9, 0, true)->set_enabled(false);

  RaycastHit2D hits[10];
  Collider2D* top3[3];
  int n = Physics2D::OverlapPointNonAlloc({1, 1}, std::span<RaycastHit2D>(hits));  // first use sets up tables
  int m = 0;
  {
    // Counts only within this block: the vector and strings built further down allocate.
    testing_support::AllocationCounter counter;
    n = Physics2D::OverlapPointNonAlloc({1, 1}, std::span<RaycastHit2D>(hits));
    m = Physics2D::OverlapPointNonAlloc({1, 1}, std::span<Collider2D*>(top3));
    EXPECT_EQ(counter.count(), 0);
  }

  ASSERT_EQ(n, 4);
  std::vector<std::string> order;
  for (int i = 0; i < n; ++i) order.push_back(hits[i].transform->gameObject().name());
  // "note" leads with order 5. The two staffs tie at 1, so z -1 goes before 0, and "measure" has
  // no renderer and comes last.
  EXPECT_EQ(order, (std::vector<std::string>{"note", "staff nearer", "staff", "measure"}));
  EXPECT_EQ(hits[0].point, Vector2(1, 1));
  ASSERT_EQ(m, 3);
  // Four hits and room for three: the last one, "measure", is dropped.
  EXPECT_EQ(top3[2]->gameObject().name(), "staff");
  // Still 3, as the buffer is full; "ignored" now leads with order 9, while the inactive and the
  // disabled box stay out under any mask.
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({1, 1}, std::span<Collider2D*>(top3), LayerMask::Everything()), 3);
  EXPECT_EQ(top3[0], ignored) << "an explicit mask reaches Ignore Raycast";
  // The boxes end at x = 5, so nothing is found at 20.
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({20, 1}, std::span<RaycastHit2D>(hits)), 0);
}
