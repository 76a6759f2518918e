#pragma once

#include <string>
#include <string_view>

#include "io/common/ScoreFileExport.h"
#include "io/common/ScoreFileImport.h"

namespace melodeck::MusicXml {

// The MusicXML files the app reads and writes: ".xml" and ".musicxml" text, ".mxl" containers.
class MusicXmlFiles {
 public:
  // Divisions per quarter note of the exported files.
  static constexpr int ExportDivisions = 960;

  [[nodiscard]] static ScoreFileImport::Readers Readers();
  [[nodiscard]] static ScoreFileExport::Writers Writers();
  // Parses and converts MusicXML text; the reader's messages come as ImportFailedException.
  [[nodiscard]] static ScorePtr ImportText(std::string_view text);
  // The score as MusicXML text.
  [[nodiscard]] static std::string ExportText(const Score& score);
};

}  // namespace melodeck::MusicXml
