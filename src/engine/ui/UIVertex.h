#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// One vertex of a UI mesh, in the graphic's local space.
struct UIVertex {
  Vector3 position;
  Color color = Color::white();
  Vector2 uv;
};

}  // namespace engine
