#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// A tuplet ratio: ActualNotes in the time of NormalNotes.
class TimeModification {
 public:
  int32_t ActualNotes = 0;
  int32_t NormalNotes = 0;
  std::optional<std::string> NormalType;

  bool operator==(const TimeModification&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
