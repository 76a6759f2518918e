#pragma once

#include <cstdint>

#include "io/musicxml/domain/MeasureBase.h"

namespace melodeck::MusicXml::Domain {

// A measure of one part in a part-wise score.
class MeasurePartWise : public MeasureBase {
 public:
  int32_t Number = 0;

  bool operator==(const MeasurePartWise&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
