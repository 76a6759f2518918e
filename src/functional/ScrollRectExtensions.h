#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"

namespace melodeck {

class ScrollRectExtensions {
 public:
  // Sends the scroll view to its default position (top or left; bottom or right with `invert`)
  // by a routine on the scroll view that retries every frame until it stays there, with inertia
  // off and movement clamped meanwhile. Returns the routine's handle.
  static engine::RoutineHandle ForceToDefaultPosition(engine::ScrollRect& scrollRect, bool invert = false,
                                                      bool requiresActiveScrollbars = true, int minNumberOfFramesToTry = 0);
};

}  // namespace melodeck
