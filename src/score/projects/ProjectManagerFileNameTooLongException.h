#pragma once

#include <string>

#include "score/projects/ProjectManagerException.h"

namespace melodeck {

// A project folder name that cannot be shortened to the file-name limit.
class ProjectManagerFileNameTooLongException : public ProjectManagerException {
 public:
  explicit ProjectManagerFileNameTooLongException(const std::string& fileName);
};

}  // namespace melodeck
