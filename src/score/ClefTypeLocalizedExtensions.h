#pragma once

#include <string>

#include "score/ClefType.h"

namespace melodeck {

class ClefTypeLocalizedExtensions {
 public:
  // The clef's name in the current language; None or an undefined value throws ArgumentException.
  [[nodiscard]] static std::string ToLocalizedName(ClefType clefType);
};

}  // namespace melodeck
