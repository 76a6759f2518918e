#pragma once

#include <optional>
#include <string>

#include "score/LengthType.h"

namespace melodeck {

class LengthTypeLocalizedExtensions {
 public:
  // The length's name in the current language; none for a value outside the enumeration.
  [[nodiscard]] static std::optional<std::string> GetName(LengthType type);
};

}  // namespace melodeck
