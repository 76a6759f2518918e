#pragma once

namespace melodeck {

// The kinds of export; the value is also the button's index in the export choice dialog.
enum class ExportType : int {
  PDF = 0,
  PDFWithFaces = 1,
  MusicXML = 2,
  CompressedMusicXML = 3,
  Midi = 4,
};

}  // namespace melodeck
