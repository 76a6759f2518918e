#pragma once

#include "io/musicxml/metainf/Rootfiles.h"

namespace melodeck::MusicXml::MetaInf {

// The description entry "META-INF/container.xml" of a compressed file.
class MetaInf {
 public:
  Rootfiles rootfiles;
};

}  // namespace melodeck::MusicXml::MetaInf
