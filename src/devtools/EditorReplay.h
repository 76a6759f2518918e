#pragma once

#include <string>
#include <vector>

#include "devtools/input/InputFrames.h"

namespace melodeck {

class EditorSession;

// Recorded input replayed through an open editor session, frame by frame, then one frame more;
// what the log received as errors or exceptions meanwhile.
class EditorReplay {
 public:
  struct Result {
    int framesReplayed = 0;
    std::vector<std::string> errors;
    [[nodiscard]] bool passed() const { return errors.empty(); }
  };

  [[nodiscard]] static Result Run(EditorSession& session, InputFramesPtr frames);
};

}  // namespace melodeck
