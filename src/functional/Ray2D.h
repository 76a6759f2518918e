#pragma once

#include "engine/math/Vector2.h"

namespace melodeck {

// A ray in the plane: an origin and a direction (normalised when cast).
struct Ray2D {
  engine::Vector2 origin;
  engine::Vector2 direction;
};

}  // namespace melodeck
