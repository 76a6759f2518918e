#pragma once

#include <string>

#include "score/settings/Instrument.h"

namespace melodeck {

class InstrumentsLocalizedExtensions {
 public:
  // The text of "instrument-" and the instrument's name.
  [[nodiscard]] static std::string ToLocalizedName(Instrument instrument);
};

}  // namespace melodeck
