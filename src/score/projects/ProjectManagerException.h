#pragma once

#include <stdexcept>
#include <string>

namespace melodeck {

// A failure of the project store whose message is a text for the user.
class ProjectManagerException : public std::runtime_error {
 public:
  explicit ProjectManagerException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace melodeck
