#pragma once

#include <cstdint>

namespace melodeck::MusicXml::Domain {

// A move back in time, in divisions.
class Backup {
 public:
  int32_t Duration = 0;

  bool operator==(const Backup&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
