#pragma once

#include "engine/core/Component.h"

namespace melodeck {

// A scene marker of the simulated-input tool; it has no behaviour of its own.
class UserInputReplayer : public engine::Component {
 public:
  UserInputReplayer() { receivesUpdates_ = false; }
};

}  // namespace melodeck
