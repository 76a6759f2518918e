#pragma once

#include <functional>
#include <map>
#include <string>

#include "io/common/FileSystemPathWrapper.h"
#include "score/Score.h"

namespace melodeck {

// Reads a score file by its lower-cased extension with the reader a format registered for it.
class ScoreFileImport {
 public:
  // A format's reader: the file's new score, or a failure.
  using Reader = std::function<ScorePtr(const FileSystemPathWrapper& path)>;
  // Readers by lower-cased extension with its dot (".xml").
  using Readers = std::map<std::string, Reader>;

  // The new score, without colour tag and titled by the file name when the file gives no title.
  // Every failure throws ImportFailedException with the user's message: an unknown extension the
  // unsupported-type text, a file that cannot be read the read-error text, the import's own
  // exceptions their text, anything else the unknown-error text.
  [[nodiscard]] static ScorePtr Import(const FileSystemPathWrapper& path, const Readers& readers);
};

}  // namespace melodeck
