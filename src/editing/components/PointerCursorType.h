#pragma once

#include <string>

namespace melodeck {

// The pictures of the mouse pointer over the editor.
enum class PointerCursorType : int {
  Normal = 0,
  Add = 1,
  Delete = 2,
  Resize = 3,
  Help = 4,
};

inline constexpr int kPointerCursorTypeCount = 5;

// The enumeration name, or the number for an undefined value.
[[nodiscard]] std::string EnumName(PointerCursorType type);

}  // namespace melodeck
