/*
 * Holds the Rootfile entries of a container in one ordered list.
 */
#pragma once

#include <vector>

#include "io/musicxml/metainf/Rootfile.h"

namespace melodeck::MusicXml::MetaInf {

class Rootfiles {
 public:
  std::vector<Rootfile> rootFileList;
};

}  // namespace melodeck::MusicXml::MetaInf
