/*
 * Intersects one ray with one collider's outline in world space. Raycast normalises the direction,
 * handles a start inside the shape first, then picks a circle, box or polygon test by the
 * collider's dynamic type; boxes and polygon paths become world points and share one edge test.
 * Because the direction has unit length, the helpers' results are distances that can be compared
 * with maxDistance directly.
 */
#include "functional/Physics2DExtension.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

namespace melodeck {

using engine::Vector2;

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The distance along the ray (unit direction d) to segment a-b, if they meet.
std::optional<float> HitSegment(Vector2 o, Vector2 d, Vector2 a, Vector2 b) {
  // Solves o + t*d = a + u*e: crossing with e removes u, crossing with d removes t. From (0,0)
  // along (1,0) to the edge (2,-1)-(2,1): denom is 2, t is 2 and u is 0.5.
  Vector2 e = b - a;
  float denom = Cross(d, e);
  if (std::fabs(denom) < 1e-12f) return std::nullopt;  // parallel
  Vector2 ao = a - o;
  float t = Cross(ao, e) / denom;
  float u = Cross(ao, d) / denom;
  // Negative t lies behind the origin. Both ends of u count, so a ray through a corner shared by
  // two edges is not lost between them.
  if (t < 0 || u < 0 || u > 1) return std::nullopt;
  return t;
}

std::optional<float> HitPolygon(Vector2 o, Vector2 d, const std::vector<Vector2>& world) {
  std::optional<float> best;
  for (size_t i = 0; i < world.size(); ++i) {
    // The modulo closes the outline by joining the last point to the first.
    auto t = HitSegment(o, d, world[i], world[(i + 1) % world.size()]);
    if (t && (!best || *t < *best)) best = t;
  }
  return best;
}

std::vector<Vector2> ToWorld(const engine::Collider2D& c, const std::vector<Vector2>& local) {
  std::vector<Vector2> out;
  out.reserve(local.size());
  for (Vector2 p : local) {
    // The offset is added in local space, so it turns and scales with the object.
    engine::Vector3 w = c.transform().TransformPoint({p.x + c.offset().x, p.y + c.offset().y, 0});
    out.emplace_back(w.x, w.y);
  }
  return out;
}

// Solves t*t + 2*b*t + c = 0 and returns the nearer root. From (0,0) along (1,0) to centre (5,0)
// with radius 2: b is -5, c is 21, disc is 4 and the result is 3.
std::optional<float> HitCircle(Vector2 o, Vector2 d, Vector2 centre, float r) {
  Vector2 m = o - centre;
  float b = Vector2::Dot(m, d);
  float c = Vector2::Dot(m, m) - r * r;
  // The origin is outside and the ray points away from the centre.
  if (c > 0 && b > 0) return std::nullopt;
  float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  return -b - std::sqrt(disc);
}

}  // namespace

bool Physics2DExtension::Raycast(const engine::Collider2D& collider, const Ray2D& ray, engine::RaycastHit2D& hitInfo, float maxDistance) {
  // Cleared before any early return, so a miss leaves no earlier hit behind.
  hitInfo = engine::RaycastHit2D{};
  if (!collider.isActiveAndEnabled()) return false;
  Vector2 d = ray.direction.normalized();
  if (d.sqrMagnitude() == 0.0f) return false;
  const Vector2 o = ray.origin;

  std::optional<float> t;
  if (collider.OverlapPoint(o)) {
    t = 0.0f;
  } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) {
    engine::Vector3 centre = circle->transform().TransformPoint({circle->offset().x, circle->offset().y, 0});
    engine::Vector3 s = circle->transform().lossyScale();
    // The larger axis scale keeps the shape a circle: radius 0.5 under scale (2, -3) gives 1.5.
    float r = circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
    t = HitCircle(o, d, {centre.x, centre.y}, r);
  } else if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
    Vector2 h{std::fabs(box->size().x) * 0.5f, std::fabs(box->size().y) * 0.5f};
    t = HitPolygon(o, d, ToWorld(*box, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}));
  } else if (const auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(&collider)) {
    // Keeps the nearest hit over all paths.
    for (int i = 0; i < polygon->pathCount(); ++i) {
      auto hit = HitPolygon(o, d, ToWorld(*polygon, polygon->GetPath(i)));
      if (hit && (!t || *hit < *t)) t = hit;
    }
  }
  if (!t || *t > maxDistance) return false;
  hitInfo.collider = const_cast<engine::Collider2D*>(&collider);
  hitInfo.transform = &collider.transform();
  hitInfo.point = o + d * *t;
  hitInfo.distance = *t;
  return true;
}

}  // namespace melodeck
