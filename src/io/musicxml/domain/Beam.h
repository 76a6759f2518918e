#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// One beam level of a note: "begin", "continue", "end", "forward hook" or "backward hook".
class Beam {
 public:
  int32_t Number = 0;
  std::optional<std::string> Type;

  bool operator==(const Beam&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
