#pragma once

#include <optional>
#include <string>

#include "io/musicxml/domain/BarlineEnding.h"
#include "io/musicxml/domain/BarlineRepeat.h"

namespace melodeck::MusicXml::Domain {

// A barline with its style, ending and repeat.
class Barline {
 public:
  std::optional<std::string> Location;
  std::optional<std::string> BarStyle;
  std::optional<BarlineEnding> Ending;
  std::optional<BarlineRepeat> Repeat;

  bool operator==(const Barline&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
