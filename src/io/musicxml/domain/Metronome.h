#pragma once

#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// A metronome mark; PerMinute keeps the text as written ("60", "60-80", "c. 80").
class Metronome {
 public:
  std::optional<std::string> BeatUnit;
  std::optional<std::string> PerMinute;

  bool operator==(const Metronome&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
