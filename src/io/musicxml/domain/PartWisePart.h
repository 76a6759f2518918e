#pragma once

#include <string>
#include <vector>

#include "io/musicxml/domain/MeasurePartWise.h"

namespace melodeck::MusicXml::Domain {

// A part of a part-wise score with its measures.
class PartWisePart {
 public:
  std::string Id;
  std::vector<MeasurePartWise> Measures;

  bool operator==(const PartWisePart&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
