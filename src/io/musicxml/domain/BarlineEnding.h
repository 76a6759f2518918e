#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// The ending bracket a barline starts or stops.
class BarlineEnding {
 public:
  int32_t Number = 0;
  std::optional<std::string> Type;

  bool operator==(const BarlineEnding&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
