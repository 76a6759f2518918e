#pragma once

#include <string>

namespace melodeck::MusicXml::MetaInf {

// The entry of a compressed file that holds a score.
class Rootfile {
 public:
  std::string fullPath;
};

}  // namespace melodeck::MusicXml::MetaInf
