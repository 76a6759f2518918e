#include "score/Length.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "score/LengthTypeExtensions.h"
#include "score/ModelText.h"

namespace melodeck {

Length::Length(float lengthValue) : Value(lengthValue) {
  const Length& nearest = LengthTypeExtensions::LengthFromFloatValue(lengthValue);
  Type = nearest.Type;
  IsDotted = nearest.IsDotted;
  if (nearest.TimeModification && nearest.TimeModification->Value != 1.0f) {
    TimeModification = melodeck::TimeModification(*nearest.TimeModification);
  }
}

Length Length::CreateFromPowerOfTwo(int powerOfTwo, bool isDotted) {
  LengthType type = LengthTypeExtensions::TypeFromPowerOfTwo(powerOfTwo);
  float value = LengthTypeExtensions::ToFloatValue(type);
  if (isDotted) value *= 1.5f;
  return Length(value, type, isDotted);
}

float Length::GetExpectedLength() const {
  float value = LengthTypeExtensions::ToFloatValue(Type);
  if (IsDotted) value *= 1.5f;
  if (IsTuplet()) value *= TimeModification->Value;
  return value;
}

bool Length::IsExpectedLength(float margin) const { return std::fabs(Value - GetExpectedLength()) <= margin; }

int Length::GetHashCode() const { return static_cast<int>(std::bit_cast<uint32_t>(Value) + 92821u); }

std::string Length::ToString() const {
  std::string text = EnumName(Type) + " (Value: " + ModelText::Float(Value);
  if (IsDotted) text += ", Dotted";
  if (IsTuplet()) text += ", TimeMod: " + TimeModification->ToString();
  return text + ")";
}

}  // namespace melodeck
