/*
 * Defines the underlay modes and a lookup of their names that also works at compile time.
 */
#pragma once

#include <string_view>

namespace melodeck {

// The mode underlay drawn behind the sheet.
enum class UnderlaySpriteType : int { None = 0, Add = 1, Delete = 2, Insert = 3 };

[[nodiscard]] constexpr std::string_view EnumName(UnderlaySpriteType type) {
  switch (type) {
    case UnderlaySpriteType::None: return "None";
    case UnderlaySpriteType::Add: return "Add";
    case UnderlaySpriteType::Delete: return "Delete";
    case UnderlaySpriteType::Insert: return "Insert";
  }
  // Reached only by a value cast from an integer outside 0 to 3.
  return "Unknown";
}

}  // namespace melodeck
