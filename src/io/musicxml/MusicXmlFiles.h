#pragma once

#include <string_view>

#include "io/common/ScoreFileImport.h"

namespace melodeck::MusicXml {

// The MusicXML files the import reads: ".xml" and ".musicxml" text.
class MusicXmlFiles {
 public:
  [[nodiscard]] static ScoreFileImport::Readers Readers();
  // Parses and converts MusicXML text; the reader's messages come as ImportFailedException.
  [[nodiscard]] static ScorePtr ImportText(std::string_view text);
};

}  // namespace melodeck::MusicXml
