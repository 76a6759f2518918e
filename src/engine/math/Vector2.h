/*
 * A pair of floats passed by value as a point, direction or size. Distance and normalized go
 * through magnitude, while equality uses sqrMagnitude, which needs no square root and can
 * therefore be constexpr.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector3;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  [[nodiscard]] static constexpr Vector2 zero() { return {0, 0}; }
  [[nodiscard]] static constexpr Vector2 one() { return {1, 1}; }
  [[nodiscard]] static constexpr Vector2 up() { return {0, 1}; }
  [[nodiscard]] static constexpr Vector2 right() { return {1, 0}; }

  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y); }
  [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y; }
  [[nodiscard]] Vector2 normalized() const {
    float m = magnitude();
    // A length of 1e-5 or less yields the zero vector, so a near-zero length is never divided by
    // and the result is not always unit length. (3, 4) has length 5 and gives (0.6, 0.8).
    return m > 1e-5f ? Vector2(x / m, y / m) : zero();
  }
  [[nodiscard]] static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  [[nodiscard]] static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  [[nodiscard]] static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    // Bounding t keeps the result between a and b: t = 1.5 returns b.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Multiplies component by component and returns a new vector; neither argument changes.
  [[nodiscard]] static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // The engine's tolerance: equal when the squared distance is below 1e-10.
  constexpr bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
};

// The member operator covers only vector * float; this one allows the scalar on the left.
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
