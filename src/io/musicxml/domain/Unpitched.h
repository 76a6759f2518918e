#pragma once

#include <cstdint>
#include <string>

namespace melodeck::MusicXml::Domain {

// The display position of an unpitched note.
class Unpitched {
 public:
  std::string Step;
  int32_t Octave = 0;

  bool operator==(const Unpitched&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
