#pragma once

#include <string>

#include "framework/LanguageZone.h"

namespace melodeck {

class LanguageTypeExtensions {
 public:
  // The sheet code ("en-GB"); an undefined value throws std::invalid_argument.
  [[nodiscard]] static std::string ToZoneName(LanguageZone zone);
  // The language's name in its own script.
  [[nodiscard]] static std::string ToNativeName(LanguageZone zone);
  // The enumeration member's name ("en_gb"), or the number for an undefined value.
  [[nodiscard]] static std::string EnumName(LanguageZone zone);
};

}  // namespace melodeck
