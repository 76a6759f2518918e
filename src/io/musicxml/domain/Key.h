#pragma once

#include <cstdint>
#include <string>

namespace melodeck::MusicXml::Domain {

// A key signature as written.
class Key {
 public:
  int32_t Fifths = 0;
  std::string Mode;

  bool operator==(const Key&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
