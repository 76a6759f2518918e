#pragma once

#include <string>

#include "io/musicxml/domain/MeasureBase.h"

namespace melodeck::MusicXml::Domain {

// One part's entry in a measure of a time-wise score.
class TimeWisePart : public MeasureBase {
 public:
  std::string Id;

  bool operator==(const TimeWisePart&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
