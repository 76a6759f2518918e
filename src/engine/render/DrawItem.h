#pragma once

#include <cstdint>

#include "engine/math/Matrix4x4.h"

namespace engine {

class Renderer;

// One renderer in a camera's draw list: its sort key (sorting layer, order, then farther first),
// a sequence number that keeps ties stable, and the transform from its local space to the
// camera's.
struct DrawItem {
  uint64_t key = 0;
  uint32_t sequence = 0;
  const Renderer* renderer = nullptr;
  Matrix4x4 localToCamera;

  [[nodiscard]] bool DrawsBefore(const DrawItem& o) const {
    return key != o.key ? key < o.key : sequence < o.sequence;
  }
};

}  // namespace engine
