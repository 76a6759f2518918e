#pragma once

#include <cstdint>

namespace melodeck {

// The panels of the toolbar that open from a toggle.
enum class ExpandableMenuType : int32_t { None = 0, Playing = 1, Visualization = 2 };

}  // namespace melodeck
