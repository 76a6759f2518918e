/*
 * Relates a duration in quarter notes to the written figure: one constructor picks the nearest
 * figure for a raw value, and GetExpectedLength computes the value back from the figure. The two
 * may differ, and IsExpectedLength tests by how much.
 */
#include "score/Length.h"

#include <cmath>

#include "score/LengthTypeExtensions.h"
#include "score/ModelText.h"

namespace melodeck {

Length::Length(float lengthValue) : Value(lengthValue) {
  const Length& nearest = LengthTypeExtensions::LengthFromFloatValue(lengthValue);
  Type = nearest.Type;
  IsDotted = nearest.IsDotted;
  // A ratio of exactly 1 changes no duration, so it is left out and the length counts as plain.
  if (nearest.TimeModification && nearest.TimeModification->Value != 1.0f) {
    TimeModification = melodeck::TimeModification(*nearest.TimeModification);
  }
}

// Takes the note's denominator: 4 with a dot gives a quarter of 1.0 * 1.5 = 1.5. Anything but a
// power of two from 1 to 256 throws ScoreException.
Length Length::CreateFromPowerOfTwo(int powerOfTwo, bool isDotted) {
  LengthType type = LengthTypeExtensions::TypeFromPowerOfTwo(powerOfTwo);
  float value = LengthTypeExtensions::ToFloatValue(type);
  if (isDotted) value *= 1.5f;
  return Length(value, type, isDotted);
}

float Length::GetExpectedLength() const {
  // Throws ArgumentException for LengthType::None, which a default-built Length has.
  float value = LengthTypeExtensions::ToFloatValue(Type);
  if (IsDotted) value *= 1.5f;
  if (IsTuplet()) value *= TimeModification->Value;
  return value;
}

bool Length::IsExpectedLength(float margin) const { return std::fabs(Value - GetExpectedLength()) <= margin; }

// Closeness does not chain: 1.0 equals 1.00006, which equals 1.00012, yet the outer two differ.
bool Length::operator==(const Length& o) const { return std::fabs(Value - o.Value) < 1e-4f; }

// Equal lengths may differ in their last digits, so the value takes no part in the hash.
int Length::GetHashCode() const { return 92821; }

std::string Length::ToString() const {
  std::string text = EnumName(Type) + " (Value: " + ModelText::Float(Value);
  if (IsDotted) text += ", Dotted";
  if (IsTuplet()) text += ", TimeMod: " + TimeModification->ToString();
  return text + ")";
}

}  // namespace melodeck
