/*
 * Keeps a box as centre and half size and works out its corners when asked. Growing to take in a
 * point or another box goes through the corners and back by SetMinMax, while the tests compare
 * corners axis by axis.
 */
#pragma once

#include <algorithm>

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box by its centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // Takes the full size, not the half size that is stored; use FromMinMax for corners.
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  [[nodiscard]] static constexpr Bounds FromMinMax(Vector3 mn, Vector3 mx) {
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
  }

  [[nodiscard]] constexpr Vector3 size() const { return extents * 2.0f; }
  [[nodiscard]] constexpr Vector3 min() const { return center - extents; }
  [[nodiscard]] constexpr Vector3 max() const { return center + extents; }

  // Corners 2 and 6 on an axis give extent 2 and centre 4. With mn above mx the extent turns
  // negative and Contains fails for every point.
  constexpr void SetMinMax(Vector3 mn, Vector3 mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  constexpr void Encapsulate(Vector3 p) {
    Vector3 mn = min(), mx = max();
    SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
              {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
  }
  constexpr void Encapsulate(const Bounds& b) {
    // Two opposite corners are enough, since each axis is widened on its own.
    Encapsulate(b.min());
    Encapsulate(b.max());
  }
  // The amount is added to the whole size, so 2 moves each face out by 1.
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

  // Inclusive on every face.
  [[nodiscard]] constexpr bool Contains(Vector3 p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  [[nodiscard]] constexpr bool Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    // A gap on one axis is enough to separate the boxes; boxes that merely touch count as
    // intersecting.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }

  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
