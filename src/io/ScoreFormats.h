#pragma once

#include "io/common/FileSystemPathWrapper.h"
#include "io/common/ScoreFileImport.h"
#include "score/Score.h"

namespace melodeck {

// The file formats the app reads, by extension: the one place that lists them.
class ScoreFormats {
 public:
  [[nodiscard]] static ScoreFileImport::Readers ImportReaders();
  // Reads the file by its lower-cased extension; failures throw ImportFailedException.
  [[nodiscard]] static ScorePtr Import(const FileSystemPathWrapper& path);
};

}  // namespace melodeck
