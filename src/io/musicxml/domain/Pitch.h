#pragma once

#include <cstdint>
#include <string>

namespace melodeck::MusicXml::Domain {

// A written pitch: Step "A" to "G", Alter in semitones.
class Pitch {
 public:
  std::string Step;
  int32_t Alter = 0;
  int32_t Octave = 0;

  bool operator==(const Pitch&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
