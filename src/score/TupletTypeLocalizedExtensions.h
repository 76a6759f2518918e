#pragma once

#include <string>

#include "score/TupletType.h"

namespace melodeck {

class TupletTypeLocalizedExtensions {
 public:
  // "triplet" and the others in the current language; Unknown, None and undefined values throw
  // ArgumentException.
  [[nodiscard]] static std::string ToLocalizedName(TupletType tupletType);
};

}  // namespace melodeck
