#pragma once

#include <vector>

#include "io/musicxml/domain/MeasureTimeWise.h"
#include "io/musicxml/domain/ScoreBase.h"

namespace melodeck::MusicXml::Domain {

// A score whose measures hold one entry per part.
class ScoreTimeWise : public ScoreBase {
 public:
  std::vector<MeasureTimeWise> Measures;

  bool operator==(const ScoreTimeWise&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
