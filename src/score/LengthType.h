#pragma once

#include <string>

namespace melodeck {

// The written figure of a note or rest.
enum class LengthType : int {
  TwoHundredFiftySixth = 0,
  HundredTwentyEighth = 1,
  SixtyFourth = 2,
  ThirtySecond = 3,
  Sixteenth = 4,
  Eighth = 5,
  Quarter = 6,
  Half = 7,
  Whole = 8,
  Breve = 9,
  Longa = 10,
  Maxima = 11,
  None = 12,
};

// The enumeration name, or the number for an undefined value.
[[nodiscard]] std::string EnumName(LengthType type);

}  // namespace melodeck
