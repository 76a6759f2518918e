#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "io/musicxml/domain/Clef.h"
#include "io/musicxml/domain/Key.h"
#include "io/musicxml/domain/MeasureStyle.h"
#include "io/musicxml/domain/Time.h"

namespace melodeck::MusicXml::Domain {

// One attributes entry of a measure.
class MeasureAttributes {
 public:
  int32_t Divisions = 0;
  std::optional<Domain::Key> Key;
  std::optional<Domain::Time> Time;
  std::optional<std::vector<Clef>> Clefs;
  std::optional<MeasureStyle> Style;
  int32_t NStaves = 0;
  // How many entries of the measure's elements stand before this one in the file.
  int32_t ElementsBefore = 0;

  bool operator==(const MeasureAttributes&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
