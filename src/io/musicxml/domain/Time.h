#pragma once

#include <cstdint>

#include "io/musicxml/domain/TimeSymbol.h"

namespace melodeck::MusicXml::Domain {

// A time signature as written.
class Time {
 public:
  int32_t Beats = 0;
  int32_t BeatType = 0;
  TimeSymbol Symbol = TimeSymbol::Normal;

  bool operator==(const Time&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
