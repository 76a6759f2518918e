#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace melodeck::MusicXml::Domain {

// The MIDI channel and program of a score part.
class MidiInstrument {
 public:
  std::optional<std::string> Id;
  int32_t MidiChannel = 0;
  int32_t MidiProgram = 0;

  bool operator==(const MidiInstrument&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
