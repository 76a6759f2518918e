/*
 * Maps a toast's type to its name and to its icon glyph through two switches, both of which throw
 * for a value outside the enum.
 */
#include "editing/NotificationType.h"

#include <stdexcept>

namespace melodeck {

std::string EnumName(NotificationType type) {
  switch (type) {
    case NotificationType::Error: return "Error";
    case NotificationType::Warning: return "Warning";
    case NotificationType::Info: return "Info";
  }
  // Reached by a value cast from an integer without a case: 3 gives "Unknown NotificationType 3".
  throw std::invalid_argument("Unknown NotificationType " + std::to_string(static_cast<int>(type)));
}

const char* IconGlyph(NotificationType type) {
  switch (type) {
    case NotificationType::Error: return "\xee\x80\x80";
    case NotificationType::Warning: return "\xee\x80\x82";
    case NotificationType::Info: return "\xee\xa2\x8e";
  }
  throw std::invalid_argument("Unknown NotificationType " + std::to_string(static_cast<int>(type)));
}

}  // namespace melodeck
