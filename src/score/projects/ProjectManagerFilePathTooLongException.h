#pragma once

#include <string>

#include "score/projects/ProjectManagerException.h"

namespace melodeck {

// A project folder whose files would exceed the path limit however short its name.
class ProjectManagerFilePathTooLongException : public ProjectManagerException {
 public:
  explicit ProjectManagerFilePathTooLongException(const std::string& path);
};

}  // namespace melodeck
