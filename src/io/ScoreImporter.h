#pragma once

#include <functional>

#include "io/common/FileSystemPathWrapper.h"
#include "score/Score.h"

namespace melodeck {

// The user's import of a score: the file browser, a wait notice, the reader of the file's kind,
// and one message when anything fails.
class ScoreImporter {
 public:
  // The new score, or none after a failure the user has been shown, and the chosen file.
  using OnScoreImported = std::function<void(const ScorePtr& score, const FileSystemPathWrapper& path)>;

  // Opens the browser; after a file is picked, reads it and calls `onScoreImported` once (twice
  // when the first call throws: then with no score). Cancelling the browser calls nothing.
  static void ImportScore(OnScoreImported onScoreImported);
  // The reading and hand-on for a confirmed path, once the wait notice is open.
  static void ImportPath(const std::string& path, const OnScoreImported& onScoreImported, const std::function<void(bool)>& done);
};

}  // namespace melodeck
