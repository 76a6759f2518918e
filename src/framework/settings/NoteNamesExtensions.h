#pragma once

#include <string>

#include "framework/settings/NoteNames.h"

namespace melodeck {

class NoteNamesExtensions {
 public:
  // The localised name of a naming scheme; an undefined value throws std::invalid_argument.
  [[nodiscard]] static std::string ToLocalizedName(NoteNames noteNames);
  // The enumeration member's name, or the number for an undefined value.
  [[nodiscard]] static std::string EnumName(NoteNames noteNames);
};

}  // namespace melodeck
