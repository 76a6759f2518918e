#pragma once

#include <compare>
#include <string>

#include "score/changes/MeasureChangeType.h"

namespace melodeck {

// One entry of a staff's change log: what happened to the measure at an index.
struct MeasureChange {
  int MeasureIndex = 0;
  MeasureChangeType ChangeType = MeasureChangeType::Nothing;

  MeasureChange() = default;
  MeasureChange(int measureIndex, MeasureChangeType changeType) : MeasureIndex(measureIndex), ChangeType(changeType) {}

  // By index, then by type in enumeration order.
  [[nodiscard]] int CompareTo(const MeasureChange& other) const {
    if (MeasureIndex != other.MeasureIndex) return MeasureIndex < other.MeasureIndex ? -1 : 1;
    return static_cast<int>(ChangeType) - static_cast<int>(other.ChangeType);
  }
  [[nodiscard]] bool Equals(const MeasureChange& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const {
    return static_cast<int>(static_cast<unsigned>(MeasureIndex) * 92821u + static_cast<unsigned>(ChangeType));
  }
  [[nodiscard]] std::string ToString() const {
    return "[" + std::to_string(MeasureIndex) + ", " + EnumName(ChangeType) + "]";
  }

  auto operator<=>(const MeasureChange&) const = default;
};

}  // namespace melodeck
