#pragma once

namespace melodeck {

// How a list row shows whether it is the selected one.
enum class SelectionType : int { Normal = 0, Selected = 1 };

}  // namespace melodeck
