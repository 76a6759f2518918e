/*
 * A triple of floats for points and directions that converts implicitly to and from Vector2, so 2D
 * and 3D code can pass each other's values. Distance and normalized build on magnitude, equality
 * on sqrMagnitude, and Lerp on LerpUnclamped once t is bounded.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  // The default z lets a flat point be written with two components.
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the engine's
  // Drops z without notice, so a trip through Vector2 and back returns with z = 0.
  constexpr operator Vector2() const { return {x, y}; }     // NOLINT

  [[nodiscard]] static constexpr Vector3 zero() { return {0, 0, 0}; }
  [[nodiscard]] static constexpr Vector3 one() { return {1, 1, 1}; }
  [[nodiscard]] static constexpr Vector3 up() { return {0, 1, 0}; }
  [[nodiscard]] static constexpr Vector3 right() { return {1, 0, 0}; }
  [[nodiscard]] static constexpr Vector3 forward() { return {0, 0, 1}; }

  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  [[nodiscard]] Vector3 normalized() const {
    float m = magnitude();
    // The same cut-off as in Vector2: a length of 1e-5 or less gives zero instead of a huge or
    // undefined direction.
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
  }
  [[nodiscard]] static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of arguments matters, as swapping them negates the result: right x up = forward,
  // while up x right = -forward. Quaternion's rotation of a vector depends on this order.
  [[nodiscard]] static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  [[nodiscard]] static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return LerpUnclamped(a, b, t);
  }
  // A t outside 0..1 extrapolates along the line: from 0 to 10, t = 2 gives 20, where Lerp would
  // stop at 10.
  [[nodiscard]] static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // The engine's tolerance: equal when the squared distance is below 1e-10.
  constexpr bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
