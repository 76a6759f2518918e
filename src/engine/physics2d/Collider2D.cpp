/*
 * Ties a collider to the 2D physics world and answers bounds and point queries through the shape's
 * virtual methods. OnEnable registers it, OnDisable or the destructor unregisters it, and
 * ShapeChanged marks it as moved in between. OverlapPoint runs ContainsWorld, which by default
 * maps the point into local space for ContainsLocal.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/TransformMatrix.h"

namespace engine {

Collider2D::Collider2D() { receivesUpdates_ = false; }

// The world index, moved index and grid slot keep their defaults, so a copy does not inherit the
// source's registration.
Collider2D::Collider2D(const Collider2D& other) : Component(other), offset_(other.offset_), isTrigger_(other.isTrigger_) {}

Collider2D::~Collider2D() {
  if (worldIndex_ >= 0) {
    if (auto* world = Physics2DWorld::Current()) world->Unregister(*this);
  }
}

void Collider2D::OnEnable() {
  if (Engine::Current() != nullptr) Physics2DWorld::Get().Register(*this);
}

void Collider2D::OnDisable() {
  if (auto* world = Physics2DWorld::Current()) world->Unregister(*this);
}

void Collider2D::ShapeChanged() {
  if (worldIndex_ < 0) return;
  if (auto* world = Physics2DWorld::Current()) world->MarkMoved(*this);
}

Bounds Collider2D::bounds() const {
  Vector2 mn, mx;
  LocalBox(mn, mx);
  const Matrix4x4& m = localToWorldMatrix();
  // All four corners are needed, since under rotation any of them can be the extreme one.
  Bounds b(m.MultiplyPoint3x4({mn.x, mn.y, 0}), Vector3::zero());
  b.Encapsulate(m.MultiplyPoint3x4({mx.x, mn.y, 0}));
  b.Encapsulate(m.MultiplyPoint3x4({mx.x, mx.y, 0}));
  b.Encapsulate(m.MultiplyPoint3x4({mn.x, mx.y, 0}));
  return b;
}

bool Collider2D::ContainsWorld(Vector2 world, const Matrix4x4& localToWorld) const {
  // Points on the object's plane: solve the 2D part of the affine transform.
  float a = localToWorld.m[0][0], b = localToWorld.m[0][1], c = localToWorld.m[1][0], d = localToWorld.m[1][1];
  float det = a * d - b * c;
  // A transform flattened to a line or point has no inverse, so nothing is hit.
  if (std::fabs(det) < 1e-12f) return false;
  // Undo the translation, then apply the 2x2 inverse: at scale 2 and x position 3, world x = 5
  // gives px = 2 and local 2 * 2 / 4 = 1.
  float px = world.x - localToWorld.m[0][3], py = world.y - localToWorld.m[1][3];
  Vector2 local{(d * px - b * py) / det, (-c * px + a * py) / det};
  return ContainsLocal(local);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  return ContainsWorld(worldPoint, localToWorldMatrix());
}

}  // namespace engine
