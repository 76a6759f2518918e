#pragma once

#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// A tie element: "start" or "stop".
class Tie {
 public:
  std::optional<std::string> Type;

  bool operator==(const Tie&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
