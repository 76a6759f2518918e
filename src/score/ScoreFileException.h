#pragma once

#include <stdexcept>
#include <string>

namespace melodeck {

// A score file that cannot be read: it ends early or holds values the score model cannot take.
class ScoreFileException : public std::runtime_error {
 public:
  explicit ScoreFileException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace melodeck
