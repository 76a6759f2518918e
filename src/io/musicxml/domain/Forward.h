#pragma once

#include <cstdint>

namespace melodeck::MusicXml::Domain {

// A move forward in time, in divisions.
class Forward {
 public:
  int32_t Duration = 0;

  bool operator==(const Forward&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
