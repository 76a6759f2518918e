#pragma once

#include "io/FileSystemPathWrapper.h"
#include "score/Score.h"

namespace melodeck {

// Reads a score file of any importable format, chosen by its lower-cased extension.
class ScoreFileImport {
 public:
  // The new score, without colour tag and titled by the file name when the file gives no title.
  // Every failure throws ImportFailedException carrying the user's message; nothing else escapes.
  [[nodiscard]] static ScorePtr Import(const FileSystemPathWrapper& path);

 private:
  [[nodiscard]] static ScorePtr ReadByExtension(const FileSystemPathWrapper& path);
};

}  // namespace melodeck
