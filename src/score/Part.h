#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "score/PartInstrumentType.h"
#include "score/Staff.h"

namespace melodeck {

class Part;
using PartPtr = std::shared_ptr<Part>;

// One instrument's line in the score: names, instrument, staves, shown and heard switches.
class Part {
 public:
  std::string Name;
  // None when the part has no short name (an empty one is a different value).
  std::optional<std::string> AbbreviatedName;
  PartInstrumentType Instrument = PartInstrumentType::AcousticGrandPiano;
  std::vector<StaffPtr> Staves;
  bool IsVisible = true;
  bool IsUnmuted = true;

  Part() = default;
  // A deep copy of the staves.
  Part(const Part& other);
  Part& operator=(const Part&) = delete;

  [[nodiscard]] static std::vector<PartPtr> CopyParts(const std::vector<PartPtr>& parts);

  [[nodiscard]] bool Equals(const Part& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const;
  [[nodiscard]] std::string ToString() const;

  bool operator==(const Part& other) const;
};

}  // namespace melodeck
