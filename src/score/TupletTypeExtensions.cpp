/*
 * Names tuplet types and supplies the normal-note count of each usual ratio.
 */
#include "score/TupletTypeExtensions.h"

#include <array>

#include "score/ScoreException.h"

namespace melodeck {

std::string EnumName(TupletType type) {
  // Indexed by the enum's value, so the order must follow the enumeration; values outside it print
  // as numbers.
  static const std::array<const char*, 10> names{"Unknown",   "None",       "Duplet",    "Triplet",  "Quadruplet",
                                                 "Quintuplet", "Sextuplet", "Septuplet", "Octuplet", "Nonuplet"};
  int v = static_cast<int>(type);
  if (v >= 0 && v < static_cast<int>(names.size())) return names[v];
  return std::to_string(v);
}

// Duplet, Quadruplet and Octuplet stretch their notes, each with a ratio of 1.5 (3:2, 6:4, 12:8).
// Unknown and undefined values throw.
int TupletTypeExtensions::GetNumeratorForTupletType(TupletType tupletType) {
  switch (tupletType) {
    case TupletType::None: return 1;
    case TupletType::Duplet: return 3;
    case TupletType::Triplet: return 2;
    case TupletType::Quadruplet: return 6;
    case TupletType::Quintuplet: return 4;
    case TupletType::Sextuplet: return 4;
    case TupletType::Septuplet: return 4;
    case TupletType::Octuplet: return 12;
    case TupletType::Nonuplet: return 8;
    default: break;
  }
  throw ScoreException("Wrong TupletType " + EnumName(tupletType));
}

}  // namespace melodeck
