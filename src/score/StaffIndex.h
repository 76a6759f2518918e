#pragma once

#include <string>

namespace melodeck {

// A staff named by its part and its place in the part.
struct StaffIndex {
  int PartIndex = 0;
  int StaffIndexInPart = 0;

  StaffIndex() = default;
  StaffIndex(int partIndex, int staffIndex) : PartIndex(partIndex), StaffIndexInPart(staffIndex) {}

  [[nodiscard]] bool Equals(const StaffIndex& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const {
    return static_cast<int>(static_cast<unsigned>(PartIndex) * 92821u + static_cast<unsigned>(StaffIndexInPart));
  }
  [[nodiscard]] std::string ToString() const { return std::to_string(PartIndex) + ", " + std::to_string(StaffIndexInPart); }

  bool operator==(const StaffIndex&) const = default;
};

}  // namespace melodeck
