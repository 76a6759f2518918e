#pragma once

#include "engine/core/Component.h"

namespace melodeck {

// Advances the tweens that are set to manual advance once per frame, by the engine clock's
// scaled and unscaled frame times.
class TweenManualUpdater : public engine::Component {
 public:
  void Update() override;
};

}  // namespace melodeck
