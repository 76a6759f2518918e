#pragma once

#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// An instrument of a score part.
class ScoreInstrument {
 public:
  std::optional<std::string> Id;
  std::optional<std::string> InstrumentName;

  bool operator==(const ScoreInstrument&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
