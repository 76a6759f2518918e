#pragma once

#include "engine/core/Component.h"

namespace melodeck {

// A figure of the figure library, or the copy of one that follows the pointer during a drag.
class DraggableMenuFigure : public engine::Component {
 public:
  DraggableMenuFigure() { receivesUpdates_ = false; }
};

}  // namespace melodeck
