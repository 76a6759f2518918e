#pragma once

#include <optional>
#include <string>

#include "score/LengthType.h"
#include "score/TimeModification.h"

namespace melodeck {

// A duration in quarter notes with the written figure that shows it.
class Length {
 public:
  float Value = 0.0f;
  LengthType Type = LengthType::None;
  bool IsDotted = false;
  // The tuplet ratio; none for a plain figure. Owned: copies copy it.
  std::optional<melodeck::TimeModification> TimeModification;

  Length() = default;
  // Value exactly lengthValue, with the figure of the nearest known length.
  explicit Length(float lengthValue);
  Length(float lengthValue, LengthType lenType, bool isDotted,
         std::optional<melodeck::TimeModification> timeMod = std::nullopt)
      : Value(lengthValue), Type(lenType), IsDotted(isDotted), TimeModification(std::move(timeMod)) {}

  [[nodiscard]] static Length CreateFromPowerOfTwo(int powerOfTwo, bool isDotted);

  // The duration the figure stands for: plain value, dot and ratio.
  [[nodiscard]] float GetExpectedLength() const;
  [[nodiscard]] bool IsExpectedLength(float margin) const;
  [[nodiscard]] bool IsTuplet() const { return TimeModification && TimeModification->IsTuplet(); }
  [[nodiscard]] bool Equals(const Length& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const;
  [[nodiscard]] std::string ToString() const;

  // Lengths compare by Value only; durations within the time tolerance (1e-4) are equal.
  bool operator==(const Length& o) const;
};

}  // namespace melodeck
