#pragma once

#include <string>
#include <vector>

#include "score/PartInstrumentType.h"
#include "score/StaffInfo.h"

namespace melodeck {

class PartInstrumentTypeExtensions {
 public:
  // The translation of "instrument-" + the member's name once a language is loaded, else the name.
  [[nodiscard]] static std::string ToLocalizedName(PartInstrumentType partInstrumentType);
  // The staves a new part of this instrument gets, each with its own clef and a C major key.
  [[nodiscard]] static std::vector<StaffInfo> ToStavesInfo(PartInstrumentType partInstrumentType);
};

}  // namespace melodeck
