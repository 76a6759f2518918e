#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

// a * b for affine matrices (last rows 0 0 0 1).
[[nodiscard]] inline Matrix4x4 AffineMultiply(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int i = 0; i < 3; ++i) {
    const auto& ar = a.m[i];
    for (int j = 0; j < 4; ++j) r.m[i][j] = ar[0] * b.m[0][j] + ar[1] * b.m[1][j] + ar[2] * b.m[2][j];
    r.m[i][3] += ar[3];
  }
  r.m[3] = {0, 0, 0, 1};
  return r;
}

// The matrix from a transform's local space to world space (parents' included).
[[nodiscard]] inline Matrix4x4 LocalToWorldMatrix(const Transform& t) {
  Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  return t.parent() != nullptr ? AffineMultiply(LocalToWorldMatrix(*t.parent()), local) : local;
}

}  // namespace engine
