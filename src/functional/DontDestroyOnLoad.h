#pragma once

#include "engine/core/Component.h"

namespace melodeck {

// Keeps its (root) scene object alive across scene loads.
class DontDestroyOnLoad : public engine::Component {
 public:
  DontDestroyOnLoad() { receivesUpdates_ = false; }
  void Awake() override;
};

}  // namespace melodeck
