/*
 * Maps an export type to its file extension and to its uniform type identifier, each through a
 * switch without a default. A value outside the enum, possible through a cast, matches no case and
 * reaches the shared throw below the switch.
 */
#include "io/common/ExportTypeExtensions.h"

#include <stdexcept>

namespace melodeck {

namespace {

// Being noreturn lets both lookups end in this call without a return value after it.
[[noreturn]] void ThrowUnknown(ExportType type) {
  throw std::invalid_argument("Unknown ExportType " + std::to_string(static_cast<int>(type)));
}

}  // namespace

std::vector<std::string> ExportTypeExtensions::GetExtensionsFromExportType(ExportType type) {
  switch (type) {
    case ExportType::PDF:
    case ExportType::PDFWithFaces: return {"pdf"};
    case ExportType::MusicXML: return {"xml"};
    case ExportType::CompressedMusicXML: return {"mxl"};
    case ExportType::Midi: return {"mid"};
  }
  ThrowUnknown(type);
}

std::string ExportTypeExtensions::GetUTIFromExportType(ExportType type) {
  switch (type) {
    case ExportType::PDF:
    case ExportType::PDFWithFaces: return "com.adobe.pdf";
    case ExportType::MusicXML: return "org.w3c.music-notation.musicxml.uncompressed";
    case ExportType::CompressedMusicXML: return "org.w3c.music-notation.musicxml";
    case ExportType::Midi: return "public.midi-audio";
  }
  ThrowUnknown(type);
}

}  // namespace melodeck
