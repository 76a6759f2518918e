#pragma once

#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// A tied notation.
class Tied {
 public:
  std::optional<std::string> Type;

  bool operator==(const Tied&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
