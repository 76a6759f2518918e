#pragma once

#include <vector>

#include "engine/input/KeyCode.h"

namespace melodeck {

// Keys pressed together; the last one is the trigger.
struct KeyCombo {
  std::vector<engine::KeyCode> Keys;
};

}  // namespace melodeck
