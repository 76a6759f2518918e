#pragma once

#include <string>

namespace melodeck {

// What a toast tells; the value's name is also the name of its icon.
enum class NotificationType : int { Error = 0, Warning = 1, Info = 2 };

// "Error", "Warning" or "Info"; another value throws std::invalid_argument.
[[nodiscard]] std::string EnumName(NotificationType type);
// The type's icon, a glyph of the icon font ("error", "warning", "info").
[[nodiscard]] const char* IconGlyph(NotificationType type);

}  // namespace melodeck
