#pragma once

#include <stdexcept>
#include <string>

namespace melodeck {

// A failed lookup in one of the score model's value tables.
class ScoreException : public std::runtime_error {
 public:
  explicit ScoreException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace melodeck
