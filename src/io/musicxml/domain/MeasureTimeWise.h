#pragma once

#include <cstdint>
#include <vector>

#include "io/musicxml/domain/TimeWisePart.h"

namespace melodeck::MusicXml::Domain {

// A measure of a time-wise score with one entry per part.
class MeasureTimeWise {
 public:
  int32_t Number = 0;
  std::vector<TimeWisePart> Parts;

  bool operator==(const MeasureTimeWise&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
