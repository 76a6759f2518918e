#pragma once

#include <functional>
#include <map>
#include <string>

#include "io/common/FileSystemPathWrapper.h"
#include "score/Score.h"

namespace melodeck {

// Writes a score file by its extension as written, with the writer a format registered for it.
class ScoreFileExport {
 public:
  // A format's writer: writes the whole file or nothing.
  using Writer = std::function<void(const Score& score, const FileSystemPathWrapper& path)>;
  // Writers by extension with its dot (".xml"), compared as written.
  using Writers = std::map<std::string, Writer>;

  // Every failure throws ExportFailedException with the user's message: an unknown extension the
  // unsupported-type text, anything else the write-error text.
  static void Export(const Score& score, const FileSystemPathWrapper& path, const Writers& writers);
};

}  // namespace melodeck
