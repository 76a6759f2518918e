#pragma once

#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// The composer or other creator named in the identification.
class Creator {
 public:
  std::optional<std::string> Type;
  std::optional<std::string> Value;

  bool operator==(const Creator&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
