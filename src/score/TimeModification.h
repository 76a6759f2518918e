#pragma once

#include <string>

#include "score/TupletType.h"

namespace melodeck {

// A tuplet ratio: Denominator actual notes last as long as Numerator plain figures.
class TimeModification {
 public:
  int Numerator = 1;
  int Denominator = 1;
  float Value = 1.0f;

  TimeModification() = default;
  TimeModification(int numerator, int denominator);
  explicit TimeModification(TupletType tupletType);

  [[nodiscard]] TupletType GetTupletType() const;
  [[nodiscard]] bool IsTuplet() const { return Numerator != 1 || Denominator != 1; }
  [[nodiscard]] bool Equals(const TimeModification& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const;
  [[nodiscard]] std::string ToString() const;

  // Numerator and denominator only.
  bool operator==(const TimeModification& o) const { return Numerator == o.Numerator && Denominator == o.Denominator; }
};

}  // namespace melodeck
