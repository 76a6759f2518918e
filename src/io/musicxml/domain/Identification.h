#pragma once

#include <optional>
#include <string>

#include "io/musicxml/domain/Creator.h"
#include "io/musicxml/domain/Encoding.h"

namespace melodeck::MusicXml::Domain {

// Who made the score and how it was encoded.
class Identification {
 public:
  std::optional<Domain::Creator> Creator;
  std::string Rights;
  std::optional<Domain::Encoding> Encoding;

  bool operator==(const Identification&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
