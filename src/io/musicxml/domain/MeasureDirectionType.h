#pragma once

#include <optional>

#include "io/musicxml/domain/Metronome.h"

namespace melodeck::MusicXml::Domain {

// What a direction shows.
class MeasureDirectionType {
 public:
  std::optional<Domain::Metronome> Metronome;

  bool operator==(const MeasureDirectionType&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
