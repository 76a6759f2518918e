#pragma once

#include <optional>

#include "io/musicxml/domain/Slur.h"
#include "io/musicxml/domain/Tied.h"
#include "io/musicxml/domain/Tuplet.h"

namespace melodeck::MusicXml::Domain {

// The notations of a note, one of each at most.
class Notations {
 public:
  std::optional<Domain::Slur> Slur;
  std::optional<Domain::Tied> Tied;
  std::optional<Domain::Tuplet> Tuplet;

  bool operator==(const Notations&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
