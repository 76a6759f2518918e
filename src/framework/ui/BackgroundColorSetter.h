#pragma once

#include "engine/core/Component.h"

namespace melodeck {

// Gives the graphic on its object the shared background colour when created.
class BackgroundColorSetter : public engine::Component {
 public:
  BackgroundColorSetter() { receivesUpdates_ = false; }
  void Awake() override;
};

}  // namespace melodeck
