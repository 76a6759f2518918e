/*
 * Builds, combines and inverts 4x4 float transforms for column vectors, so in A * B the right-hand
 * matrix acts first. Translation sits in the last column, which GetPosition reads back and
 * MultiplyVector leaves out. Points go through MultiplyPoint3x4, to which MultiplyPoint adds the
 * divide by w. The determinant and the inverse are both built from the same 3x3 Minor.
 */
#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4x4 matrix acting on column vectors: p' = M * p. Element (row, column) is m[row][column].
struct Matrix4x4 {
  // Value-initialised, so a default matrix is all zeros and not the identity; Scale and the
  // singular case of inverse rely on that.
  std::array<std::array<float, 4>, 4> m{};

  [[nodiscard]] static constexpr Matrix4x4 identity() {
    Matrix4x4 r;
    r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0f;
    return r;
  }
  [[nodiscard]] static constexpr Matrix4x4 Translate(Vector3 t) {
    Matrix4x4 r = identity();
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
  }
  [[nodiscard]] static constexpr Matrix4x4 Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    r.m[3][3] = 1.0f;
    return r;
  }
  [[nodiscard]] static constexpr Matrix4x4 Rotate(Quaternion q) { return TRS({}, q, Vector3::one()); }
  // Translation * rotation * scale.
  [[nodiscard]] static constexpr Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) {
    // The doubled products assume a unit quaternion. For 90 degrees about z, z = w = 0.7071, so zz
    // = wz = 1 and the first row becomes {0, -1, 0, t.x} at unit scale.
    float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    // Each column carries one scale factor, which makes the scale act before the rotation.
    r.m[0] = {(1 - (yy + zz)) * s.x, (xy - wz) * s.y, (xz + wy) * s.z, t.x};
    r.m[1] = {(xy + wz) * s.x, (1 - (xx + zz)) * s.y, (yz - wx) * s.z, t.y};
    r.m[2] = {(xz - wy) * s.x, (yz + wx) * s.y, (1 - (xx + yy)) * s.z, t.z};
    r.m[3] = {0, 0, 0, 1};
    return r;
  }
  // Orthographic projection of the box to the -1..1 cube.
  [[nodiscard]] static constexpr Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    // The minus sign means the visible range lies along negative z: with zNear 1 and zFar 11, z =
    // -1 maps to 0.2 - 1.2 = -1 and z = -11 to 1. Opposite planes must differ, or the divisions
    // are by zero.
    r.m[2][2] = -2.0f / (zFar - zNear);
    r.m[0][3] = -(right + left) / (right - left);
    r.m[1][3] = -(top + bottom) / (top - bottom);
    r.m[2][3] = -(zFar + zNear) / (zFar - zNear);
    return r;
  }

  [[nodiscard]] constexpr float operator()(int row, int col) const { return m[row][col]; }
  [[nodiscard]] constexpr Vector3 GetColumn3(int col) const { return {m[0][col], m[1][col], m[2][col]}; }
  [[nodiscard]] constexpr Vector3 GetPosition() const { return GetColumn3(3); }

  constexpr Matrix4x4 operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
    return r;
  }
  // Full transform with the projective divide.
  [[nodiscard]] constexpr Vector3 MultiplyPoint(Vector3 p) const {
    Vector3 r = MultiplyPoint3x4(p);
    float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    // With w = 0 there is no finite point, so the undivided result is returned; w = 1 needs no
    // division.
    return w != 0.0f && w != 1.0f ? r / w : r;
  }
  // Affine transform (the last row taken as 0 0 0 1).
  [[nodiscard]] constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3], m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  [[nodiscard]] constexpr Vector3 MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  [[nodiscard]] constexpr float determinant() const {
    float a = m[0][0], b = m[0][1], c = m[0][2], d = m[0][3];
    // Cofactor expansion along the top row, hence the alternating signs.
    return a * Minor(1, 2, 3, 1, 2, 3) - b * Minor(1, 2, 3, 0, 2, 3) + c * Minor(1, 2, 3, 0, 1, 3) - d * Minor(1, 2, 3, 0, 1, 2);
  }
  // The inverse; the zero matrix when singular.
  [[nodiscard]] constexpr Matrix4x4 inverse() const {
    float det = determinant();
    Matrix4x4 r;
    // Only an exact zero counts as singular; a tiny determinant still goes on to the division.
    if (det == 0.0f) return r;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        int rows[3], cols[3];
        // Row j and column i are left out, not row i and column j, because the inverse is the
        // transposed cofactor matrix. For i = 0, j = 1 the rows are 0, 2, 3, the columns 1, 2, 3
        // and the sign negative.
        for (int k = 0, n = 0; k < 4; ++k)
          if (k != j) rows[n++] = k;
        for (int k = 0, n = 0; k < 4; ++k)
          if (k != i) cols[n++] = k;
        float cof = Minor(rows[0], rows[1], rows[2], cols[0], cols[1], cols[2]);
        r.m[i][j] = ((i + j) % 2 == 0 ? cof : -cof) / det;
      }
    }
    return r;
  }

  constexpr bool operator==(const Matrix4x4&) const = default;

 private:
  // Callers pass indices in ascending order; swapping two rows or two columns would flip the sign.
  [[nodiscard]] constexpr float Minor(int r0, int r1, int r2, int c0, int c1, int c2) const {
    return m[r0][c0] * (m[r1][c1] * m[r2][c2] - m[r2][c1] * m[r1][c2]) -
           m[r0][c1] * (m[r1][c0] * m[r2][c2] - m[r2][c0] * m[r1][c2]) +
           m[r0][c2] * (m[r1][c0] * m[r2][c1] - m[r2][c0] * m[r1][c1]);
  }
};

}  // namespace engine
