#pragma once

namespace melodeck {

// The pictures of the hardware pointer.
enum class PointerCursorType : int { Normal = 0, Add = 1, Delete = 2, Resize = 3, Help = 4 };

}  // namespace melodeck
