#pragma once

#include <string>

namespace melodeck {

// The usual tuplet ratios; the number is the count of notes in the group.
enum class TupletType : int {
  Unknown = 0,
  None = 1,
  Duplet = 2,
  Triplet = 3,
  Quadruplet = 4,
  Quintuplet = 5,
  Sextuplet = 6,
  Septuplet = 7,
  Octuplet = 8,
  Nonuplet = 9,
};

[[nodiscard]] std::string EnumName(TupletType type);

}  // namespace melodeck
