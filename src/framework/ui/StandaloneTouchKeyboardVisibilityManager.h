#pragma once

#include "engine/core/Component.h"

namespace melodeck {

// Placed by templates where a touch keyboard may cover inputs; the desktop build needs nothing.
class StandaloneTouchKeyboardVisibilityManager : public engine::Component {
 public:
  StandaloneTouchKeyboardVisibilityManager() { receivesUpdates_ = false; }
};

}  // namespace melodeck
