#pragma once

#include <vector>

#include "io/musicxml/domain/PartWisePart.h"
#include "io/musicxml/domain/ScoreBase.h"

namespace melodeck::MusicXml::Domain {

// A score whose parts hold their measures.
class ScorePartWise : public ScoreBase {
 public:
  std::vector<PartWisePart> Parts;

  bool operator==(const ScorePartWise&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
