/*
 * Numbers the clefs; the values also serve as table positions in ClefTypeExtensions, so reordering
 * them means reordering its rows and names.
 */
#pragma once

#include <string>

namespace melodeck {

enum class ClefType : int {
  None = 0,
  Treble = 1,
  FrenchViolin = 2,
  Bass = 3,
  BaritoneF = 4,
  SubBass = 5,
  Alto = 6,
  Tenor = 7,
  BaritoneC = 8,
  MezzoSoprano = 9,
  Soprano = 10,
};

[[nodiscard]] std::string EnumName(ClefType type);

}  // namespace melodeck
