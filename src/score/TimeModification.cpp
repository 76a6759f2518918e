/*
 * Converts between tuplet types and their ratios and keeps the quotient in Value.
 */
#include "score/TimeModification.h"

#include <bit>
#include <cstdint>

#include "score/TupletTypeExtensions.h"

namespace melodeck {

namespace {
// A zero denominator gives 0 rather than a division by zero.
float Ratio(int numerator, int denominator) {
  if (denominator == 0) return 0.0f;
  return static_cast<float>(numerator) / static_cast<float>(denominator);
}
}  // namespace

TimeModification::TimeModification(int numerator, int denominator)
    : Numerator(numerator), Denominator(denominator), Value(Ratio(numerator, denominator)) {}

// The enum's number is the denominator, so Quintuplet becomes 4/5 with Value 0.8.
TimeModification::TimeModification(TupletType tupletType)
    : TimeModification(TupletTypeExtensions::GetNumeratorForTupletType(tupletType), static_cast<int>(tupletType)) {}

// Looks up the usual numerator for this denominator: 2/3 is Triplet, while 5/3 is None.
// Denominators above 9 have no named type.
TupletType TimeModification::GetTupletType() const {
  if (Denominator > 9) return TupletType::Unknown;
  auto type = static_cast<TupletType>(Denominator);
  return Numerator == TupletTypeExtensions::GetNumeratorForTupletType(type) ? type : TupletType::None;
}

int TimeModification::GetHashCode() const {
  // Unsigned arithmetic lets the products wrap without overflow.
  uint32_t h = static_cast<uint32_t>(Numerator);
  h = h * 92821u + static_cast<uint32_t>(Denominator);
  h = h * 92821u + std::bit_cast<uint32_t>(Value);
  return static_cast<int>(h);
}

std::string TimeModification::ToString() const {
  return "Time Mod: " + std::to_string(Numerator) + "/" + std::to_string(Denominator) + " (" +
         EnumName(GetTupletType()) + ")";
}

}  // namespace melodeck
