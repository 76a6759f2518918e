#pragma once

#include "framework/ui/TooltipsManager.h"

namespace melodeck {

// Builds a scene's tooltip view: a dark rounded panel sized to its text, on an overlay canvas of
// its own above the scene's other canvases, with its manager.
class TooltipsView {
 public:
  static TooltipsManager* Build();
};

}  // namespace melodeck
