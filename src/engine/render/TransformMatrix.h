#pragma once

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
// changed (their versions and identities make the signature).
class CachedWorldMatrix {
 public:
  [[nodiscard]] const Matrix4x4& Get(const Transform& t) {
    uint64_t sig = 1469598103934665603ull;
    for (const Transform* p = &t; p != nullptr; p = p->parent()) {
      sig = (sig ^ (reinterpret_cast<uintptr_t>(p) + static_cast<uint64_t>(p->version()) * 0x9E3779B97F4A7C15ull)) *
            1099511628211ull;
    }
    if (!valid_ || sig != signature_) {
      matrix_ = LocalToWorldMatrix(t);
      signature_ = sig;
      valid_ = true;
    }
    return matrix_;
  }

 private:
  Matrix4x4 matrix_;
  uint64_t signature_ = 0;
  bool valid_ = false;
};

}  // namespace engine
