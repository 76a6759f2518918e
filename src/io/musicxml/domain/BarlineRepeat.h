#pragma once

#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// The repeat sign of a barline.
class BarlineRepeat {
 public:
  std::optional<std::string> Direction;

  bool operator==(const BarlineRepeat&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
