#pragma once

#include <cstdint>
#include <string>

namespace melodeck::MusicXml::Domain {

// A clef as written; Number is the staff it belongs to, from 1.
class Clef {
 public:
  int32_t Number = 1;
  std::string Sign;
  int32_t Line = 0;
  int32_t OctaveChange = 0;

  bool operator==(const Clef&) const = default;
};

}  // namespace melodeck::MusicXml::Domain
