#pragma once

#include <array>
#include <cstdint>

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

// A transform's local-to-world matrix, recomputed only when the transform or one of its parents
// changed (their versions and identities make the signature). Only the top three rows are kept:
// the last row of these matrices is always 0 0 0 1.
class CachedWorldMatrix {
 public:
  [[nodiscard]] Matrix4x4 Get(const Transform& t) {
    uint64_t sig = 1469598103934665603ull;
    for (const Transform* p = &t; p != nullptr; p = p->parent()) {
      sig = (sig ^ (reinterpret_cast<uintptr_t>(p) + static_cast<uint64_t>(p->version()) * 0x9E3779B97F4A7C15ull)) *
            1099511628211ull;
    }
    // A signature of 0 marks an empty cache; a transform chain that hashes to 0 is recomputed each time.
    Matrix4x4 m;
    if (signature_ == 0 || sig != signature_) {
      m = LocalToWorldMatrix(t);
      for (int i = 0; i < 3; ++i) rows_[i] = m.m[i];
      signature_ = sig;
      return m;
    }
    for (int i = 0; i < 3; ++i) m.m[i] = rows_[i];
    m.m[3] = {0, 0, 0, 1};
    return m;
  }

 private:
  std::array<std::array<float, 4>, 3> rows_{};
  uint64_t signature_ = 0;
};

}  // namespace engine
