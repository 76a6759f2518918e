#pragma once

#include <vector>

#include "io/musicxml/domain/ScorePart.h"

namespace melodeck::MusicXml::Domain {

// The parts the score declares, in order.
class PartList {
 public:
  std::vector<ScorePart> ScoreParts;

  bool operator==(const PartList&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
