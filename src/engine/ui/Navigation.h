#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Selectable;

// How keyboard navigation leaves a selectable: automatically by position along the allowed
// axes, or to explicitly named neighbours.
struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
  bool wrapAround = false;
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;
};

}  // namespace engine
