#pragma once

#include "engine/core/Component.h"
#include "framework/input/IPointerLongPressModifier.h"

namespace melodeck {

// Marks an object that must never receive long presses.
class IgnorePointerLongPress : public engine::Component, public IPointerLongPressModifier {
 public:
  IgnorePointerLongPress() { receivesUpdates_ = false; }
  [[nodiscard]] bool ShouldIgnoreLongPress() const override { return true; }
};

}  // namespace melodeck
