#pragma once

#include <optional>

#include "io/musicxml/domain/MeasureDirectionType.h"
#include "io/musicxml/domain/MeasureSound.h"

namespace melodeck::MusicXml::Domain {

// A direction with what it shows and how it sounds.
class MeasureDirection {
 public:
  std::optional<MeasureDirectionType> DirectionType;
  std::optional<MeasureSound> Sound;

  bool operator==(const MeasureDirection&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
