#pragma once

#include <cstdint>

namespace melodeck::MusicXml::Domain {

// The style of a measure.
class MeasureStyle {
 public:
  int32_t MultipleRest = 0;

  bool operator==(const MeasureStyle&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
