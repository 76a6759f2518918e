/*
 * Describes one declared part by its names, instrument and MIDI setup, each of which may be
 * absent.
 */
#pragma once

#include <optional>
#include <string>

#include "io/musicxml/domain/MidiInstrument.h"
#include "io/musicxml/domain/ScoreInstrument.h"

namespace melodeck::MusicXml::Domain {

// One entry of the part list.
class ScorePart {
 public:
  // The exporter gives the PartWisePart with the measures this same Id, which links the two.
  std::optional<std::string> Id;
  std::optional<std::string> PartName;
  std::optional<std::string> PartAbbreviation;
  std::optional<Domain::ScoreInstrument> ScoreInstrument;
  std::optional<Domain::MidiInstrument> MidiInstrument;

  bool operator==(const ScorePart&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
