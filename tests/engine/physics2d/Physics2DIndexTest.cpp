/*
 * Queries points in a randomly changing scene and compares each answer, order included, with one
 * worked out by walking all colliders. RandomScene changes the engine's objects and its own lists
 * in step, picks points likely to hit something, and computes the expected hits. The test
 * alternates a batch of changes with a batch of queries, so anything the engine keeps between
 * queries has to follow moves, reparenting, switching, reshaping and destruction. The seed is
 * fixed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// A seeded scene of colliders under a few moving parents, with the hits worked out by walking
// every live collider and sorting by the documented rule.
class RandomScene {
 public:
  explicit RandomScene(unsigned seed) : random_(seed) {
    sprite_ = Sprite::Create(Texture2D::Create(2, 2), {0.5f, 0.5f}, 1);
    root_ = &GameObject::Create("root")->transform();
    for (int i = 0; i < 8; ++i) {
      parents_.push_back(&GameObject::Create("parent " + std::to_string(i), root_)->transform());
      parents_.back()->set_localPosition({Uniform(0, 150), Uniform(0, 150), 0});
    }
    // The parents must exist by now, since AddCollider picks one of them.
    for (int i = 0; i < 300; ++i) AddCollider();
    // Wider than the grid bins: every query has to see it.
    auto* background = GameObject::Create("background", root_)->AddComponent<BoxCollider2D>();
    background->set_size({2000, 2000});
    // Also puts the background into colliders_, so Mutate may later move, reshape or destroy it
    // like the others.
    Enabled(background);
  }

  // Makes up to two changes. The first switch acts in 5 of 40 draws, on a parent, the root or the
  // number of colliders, because moving a parent shifts many colliders at once. The second makes
  // one of ten changes to a single collider, picked before the first switch runs.
  void Mutate() {
    Collider2D* c = colliders_.empty() ? nullptr : colliders_[Index(colliders_.size())];
    switch (Index(40)) {
      case 0: parents_[Index(parents_.size())]->set_localPosition({Uniform(0, 150), Uniform(0, 150), 0}); break;
      case 1: parents_[Index(parents_.size())]->set_localEulerAngles({0, 0, Uniform(0, 360)}); break;
      case 2: parents_[Index(parents_.size())]->set_localScale({Uniform(0.5f, 2), Uniform(0.5f, 2), 1}); break;
      case 3: root_->set_localPosition({Uniform(-20, 20), Uniform(-20, 20), 0}); break;
      case 4: AddCollider(); break;
      default: break;
    }
    if (c == nullptr) return;
    recent_.push_back(c);
    GameObject& go = c->gameObject();
    switch (Index(10)) {
      case 0: go.transform().set_localPosition({Uniform(-30, 30), Uniform(-30, 30), Index(2) == 0 ? 0.0f : -1.0f}); break;
      // The second argument is random too, so both ways of reparenting are used.
      case 1: go.transform().SetParent(parents_[Index(parents_.size())], Index(2) == 0); break;
      case 2: go.set_layer(Index(3) == 0 ? LayerMask::NameToLayer("Ignore Raycast") : 0); break;
      case 3:
        c->set_enabled(!c->enabled());
        // Switching on gives a new stamp, which moves the collider to the front among ties. If its
        // object is inactive the stamp has no effect yet: Expected skips the collider, and
        // activating the object stamps it again.
        if (c->enabled()) Enabled(c);
        break;
      case 4:
        go.SetActive(!go.activeSelf());
        if (go.activeSelf()) Enabled(c);
        break;
      case 5:
        // Taken out of both lists before it is destroyed, because SomePoint and Expected follow
        // these pointers. recent_ can hold it several times, and std::erase removes them all. The
        // old key in stamps_ is only compared, never followed, and a new collider at the same
        // address overwrites its stamp.
        colliders_.erase(std::find(colliders_.begin(), colliders_.end(), c));
        std::erase(recent_, c);
        Object::DestroyImmediate(&go);
        break;
      case 6: Reshape(*c); break;
      case 7: c->set_offset({Uniform(-2, 2), Uniform(-2, 2)}); break;
      case 8:
        // The collider stays hit either way; only its place in the order changes, since a disabled
        // renderer counts as none.
        if (auto* r = go.GetComponent<SpriteRenderer>()) r->set_enabled(!r->enabled());
        break;
      case 9:
        if (auto* r = go.GetComponent<SpriteRenderer>()) r->set_sortingOrder(static_cast<int>(Index(3)));
        break;
      default: break;
    }
  }

  // The colliders changed since the last call are where a stale index shows.
  void ForgetChanges() { recent_.clear(); }

  // Somewhere in the scene, often inside the bounds of a collider, a changed one first, so that
  // queries hit stacks of shapes.
  Vector2 SomePoint() {
    if (!colliders_.empty() && Index(2) == 0) {
      // Half of the points fall in some collider's bounds, and about half of those in a recently
      // changed one if there is any.
      const auto& from = !recent_.empty() && Index(2) == 0 ? recent_ : colliders_;
      Bounds b = from[Index(from.size())]->bounds();
      return {Uniform(b.min().x, b.max().x), Uniform(b.min().y, b.max().y)};
    }
    return {Uniform(-50, 250), Uniform(-50, 250)};
  }

  // Works out the right answer without Physics2D: keeps the active colliders in the mask that
  // contain the point, sorts them topmost first and cuts the list to the buffer's size.
  [[nodiscard]] std::vector<Collider2D*> Expected(Vector2 point, LayerMask mask, size_t capacity) const {
    struct Hit {
      Collider2D* collider;
      bool hasRenderer;
      int layer, order;
      float z;
      int stamp;
    };
    std::vector<Hit> hits;
    for (Collider2D* c : colliders_) {
      if (!c->isActiveAndEnabled() || !mask.Contains(c->gameObject().layer())) continue;
      Bounds b = c->bounds();
      // Edges count as inside. A NAN coordinate compares false and is not ruled out here, which
      // leaves the decision to OverlapPoint.
      if (point.x < b.min().x || point.x > b.max().x || point.y < b.min().y || point.y > b.max().y) continue;
      if (!c->OverlapPoint(point)) continue;
      // m[2][3] is the z translation, so the depth compared is the one in the world, parents
      // included.
      Hit h{c, false, 0, 0, c->localToWorldMatrix().m[2][3], stamps_.at(c)};
      if (auto* r = c->gameObject().GetComponent<SpriteRenderer>(); r != nullptr && r->isActiveAndEnabled()) {
        h = {c, true, SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder(), h.z, h.stamp};
      }
      hits.push_back(h);
    }
    // Colliders with an active renderer come first, then the higher layer, the higher order, the
    // smaller z and the latest stamp. Two at order 1 with z -1 and 0 come out in that order.
    // Stamps are never shared, so there are no ties left and std::sort need not be stable.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
      if (a.hasRenderer != b.hasRenderer) return a.hasRenderer;
      if (a.layer != b.layer) return a.layer > b.layer;
      if (a.order != b.order) return a.order > b.order;
      if (a.z != b.z) return a.z < b.z;
      return a.stamp > b.stamp;
    });
    std::vector<Collider2D*> out;
    // Cut only after sorting: a short buffer must get the topmost hits, not the first ones met.
    for (size_t i = 0; i < std::min(capacity, hits.size()); ++i) out.push_back(hits[i].collider);
    return out;
  }

 private:
  // Needs n > 0, as n - 1 would wrap round for 0.
  size_t Index(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

  void AddCollider() {
    Transform* parent = parents_[Index(parents_.size())];
    auto* go = GameObject::Create("collider " + std::to_string(nextName_++), parent);
    go->transform().set_localPosition({Uniform(-30, 30), Uniform(-30, 30), Index(2) == 0 ? 0.0f : -1.0f});
    if (Index(3) == 0) {
      auto* r = go->AddComponent<SpriteRenderer>();
      r->set_sprite(sprite_);
      r->set_sortingOrder(static_cast<int>(Index(3)));
    }
    Collider2D* c = nullptr;
    switch (Index(3)) {
      case 0: c = go->AddComponent<BoxCollider2D>(); break;
      case 1: c = go->AddComponent<CircleCollider2D>(); break;
      default: c = go->AddComponent<PolygonCollider2D>(); break;
    }
    Reshape(*c);
    colliders_.push_back(c);
    Enabled(c);
  }

  // Sets a new random size by the collider's actual type; the polygon becomes a triangle of half
  // width w, from -h to h.
  void Reshape(Collider2D& c) {
    if (auto* box = dynamic_cast<BoxCollider2D*>(&c)) box->set_size({Uniform(0.5f, 12), Uniform(0.5f, 12)});
    if (auto* circle = dynamic_cast<CircleCollider2D*>(&c)) circle->set_radius(Uniform(0.5f, 6));
    if (auto* polygon = dynamic_cast<PolygonCollider2D*>(&c)) {
      float w = Uniform(1, 10), h = Uniform(1, 10);
      polygon->set_points({{-w, -h}, {w, -h}, {0, h}});
    }
  }

  // The world numbers enabling in order; the order breaks ties last enabled first.
  void Enabled(Collider2D* c) {
    stamps_[c] = nextStamp_++;
    // AddCollider has listed its collider already; the search keeps one enabled again from being
    // listed twice.
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
  }

  std::mt19937 random_;
  std::shared_ptr<Sprite> sprite_;
  Transform* root_ = nullptr;
  std::vector<Transform*> parents_;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> recent_;
  std::map<const Collider2D*, int> stamps_;
  int nextStamp_ = 0;
  int nextName_ = 0;
};

}  // namespace

TEST(Physics2DIndex, QueriesMatchAWalkOverEveryColliderWhileTheSceneChanges) {
  testing_support::EngineFixture fixture;
  RandomScene scene(20261226);
  RaycastHit2D hits[64];
  Collider2D* top3[3];
  // Coordinates beyond a 32-bit int, infinite or not a number, which could not be turned into a
  // bin number directly.
  const Vector2 farOut[] = {{1e12f, 0}, {-3e9f, 5}, {0, INFINITY}, {NAN, 0}};
  for (int round = 0; round < 80; ++round) {
    scene.ForgetChanges();
    for (int i = 0; i < 12; ++i) scene.Mutate();
    for (int q = 0; q < 40; ++q) {
      // Rounds 0, 20, 40 and 60 spend their first four queries on the far points.
      const Vector2 p = q < 4 && round % 20 == 0 ? farOut[q] : scene.SomePoint();
      // One query in five also reaches the colliders that Mutate put on Ignore Raycast.
      const LayerMask mask = q % 5 == 0 ? LayerMask::Everything() : LayerMask::DefaultRaycastLayers();
      int n = Physics2D::OverlapPointNonAlloc(p, std::span<RaycastHit2D>(hits), mask);
      std::vector<Collider2D*> got;
      for (int i = 0; i < n; ++i) got.push_back(hits[i].collider);
      ASSERT_EQ(got, scene.Expected(p, mask, std::size(hits))) << "round " << round << " at " << p.x << ", " << p.y;
      // With room for three, the query has to choose the topmost of all hits, not just sort those
      // that fit.
      int m = Physics2D::OverlapPointNonAlloc(p, std::span<Collider2D*>(top3), mask);
      ASSERT_EQ(std::vector<Collider2D*>(top3, top3 + m), scene.Expected(p, mask, 3)) << "round " << round;
    }
  }
}
