/*
 * Turns an instrument value into its name by expanding the enumeration's own list into strings, so
 * names and values stay in the same order.
 */
#include <array>

#include "score/PartInstrumentType.h"

namespace melodeck {

std::string EnumName(PartInstrumentType type) {
#define MELODECK_INSTRUMENT_NAME(name) #name,
  static constexpr std::array<const char*, 130> names{MELODECK_INSTRUMENTS(MELODECK_INSTRUMENT_NAME)};
#undef MELODECK_INSTRUMENT_NAME
  const int v = static_cast<int>(type);
  if (v >= 0 && v < static_cast<int>(names.size())) return names[static_cast<size_t>(v)];
  return std::to_string(v);
}

}  // namespace melodeck
