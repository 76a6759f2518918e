#pragma once

#include <set>
#include <string>

#include "engine/input/KeyCode.h"

namespace melodeck {

// What the contexts of one frame consumed; shared by all contexts of that frame.
using UsedKeys = std::set<engine::KeyCode>;
using UsedInputs = std::set<std::string, std::less<>>;
using UsedAxis = std::set<std::string, std::less<>>;

}  // namespace melodeck
