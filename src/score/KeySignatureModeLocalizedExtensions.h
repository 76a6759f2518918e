#pragma once

#include <string>

#include "score/KeySignatureMode.h"

namespace melodeck {

class KeySignatureModeLocalizedExtensions {
 public:
  // "major" or "minor" in the current language; another value throws ArgumentException.
  [[nodiscard]] static std::string ToLocalizedKeySignatureModeName(KeySignatureMode mode);
};

}  // namespace melodeck
