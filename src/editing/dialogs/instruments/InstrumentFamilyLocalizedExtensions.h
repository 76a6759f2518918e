#pragma once

#include <string>

#include "editing/dialogs/instruments/InstrumentFamily.h"

namespace melodeck {

class InstrumentFamilyLocalizedExtensions {
 public:
  // The text of "instrument-family-" and the family's name.
  [[nodiscard]] static std::string ToLocalizedName(InstrumentFamily family);
  [[nodiscard]] static const char* Name(InstrumentFamily family);
};

}  // namespace melodeck
