#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "io/common/FileSystemPathWrapper.h"

namespace melodeck::MusicXml {

// Compressed MusicXML (".mxl"): a zip archive whose "META-INF/container.xml" names the entry that
// holds the score text.
class ArchiverMXL {
 public:
  // Entries larger than this, uncompressed, are refused.
  static constexpr size_t MaxEntrySize = size_t{64} * 1024 * 1024;

  // The score text of the archive, without a leading UTF-8 signature. The file's input-output
  // failures are engine::IOException; an archive that is no container of a score is
  // MusicXmlFormatException.
  [[nodiscard]] static std::string DecompressXML(const FileSystemPathWrapper& filePath);
  // Writes the archive in one piece over the file: the container entry, then the score entry named
  // after the file (Song.mxl holds Song.xml), each deflated and UTF-8 with the signature.
  static void CompressXML(const FileSystemPathWrapper& filePath, std::string_view xmlScore);
  // The text of the container entry for a score entry of that name.
  [[nodiscard]] static std::string ContainerText(const std::string& scoreEntry);
};

}  // namespace melodeck::MusicXml
