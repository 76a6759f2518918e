#pragma once

#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// A slur notation.
class Slur {
 public:
  std::optional<std::string> Type;

  bool operator==(const Slur&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
