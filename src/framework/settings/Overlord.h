#pragma once

#include <string>

namespace melodeck {

// Hands the score file of the project to open from the projects screen to the editor.
class Overlord {
 public:
  static inline std::string ProjectScorePath;
};

}  // namespace melodeck
