/*
 * Represents rotations as float quaternions and converts them to and from Euler angles in degrees.
 * Euler chains three AngleAxis results with the quaternion product, whose right-hand factor acts
 * first, and eulerAngles extracts angles for that same order. Inverse, vector rotation and
 * equality rely on unit length.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  [[nodiscard]] static constexpr Quaternion identity() { return {}; }

  // Rotation by Euler angles in degrees, applied z, then x, then y (the engine's order).
  [[nodiscard]] static Quaternion Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
  }
  [[nodiscard]] static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  [[nodiscard]] static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // The half angle is used because rotating a vector applies the quaternion on both sides: 90
    // degrees about z gives z = w = 0.7071. An axis too short to normalise becomes zero and leaves
    // only w.
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  [[nodiscard]] static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  [[nodiscard]] constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only

  // Euler angles in degrees, each in [0, 360).
  [[nodiscard]] Vector3 eulerAngles() const {
    auto wrap = [](float deg) {
      // fmod keeps the sign of its input, so -90 stays -90 and then becomes 270.
      float r = std::fmod(deg, 360.0f);
      return r < 0 ? r + 360.0f : r;
    };
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ax = std::asin(sinX);
    float ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {wrap(ax * Mathf::Rad2Deg), wrap(ay * Mathf::Rad2Deg), wrap(az * Mathf::Rad2Deg)};
  }

  constexpr Quaternion operator*(Quaternion b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  constexpr Vector3 operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
  // The sign matters: q and -q describe the same rotation but have a dot product of -1, so they
  // compare unequal.
  constexpr bool operator==(Quaternion o) const { return Dot(*this, o) > 0.999999f; }
};

}  // namespace engine
