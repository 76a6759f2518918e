#pragma once

#include "io/common/FileSystemPathWrapper.h"
#include "io/common/ScoreFileExport.h"
#include "io/common/ScoreFileImport.h"
#include "score/Score.h"

namespace melodeck {

// The file formats the app reads and writes, by extension: the one place that lists them.
class ScoreFormats {
 public:
  [[nodiscard]] static ScoreFileImport::Readers ImportReaders();
  [[nodiscard]] static ScoreFileExport::Writers ExportWriters();
  // Reads the file by its lower-cased extension; failures throw ImportFailedException.
  [[nodiscard]] static ScorePtr Import(const FileSystemPathWrapper& path);
  // Writes the file by its extension as written; failures throw ExportFailedException.
  static void Export(const Score& score, const FileSystemPathWrapper& path);
};

}  // namespace melodeck
