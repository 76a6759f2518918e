#pragma once

#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// The work the score belongs to.
class Work {
 public:
  std::optional<std::string> WorkTitle;

  bool operator==(const Work&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
