#pragma once

#include <string>

#include "engine/state/StaticField.h"

namespace melodeck {

// Hands the score file of the project to open from the projects screen to the editor.
class Overlord {
 public:
  struct ProjectScorePathTag;
  // Held by the application object (or a test).
  static inline engine::StaticField<std::string, ProjectScorePathTag> ProjectScorePath;
};

}  // namespace melodeck
