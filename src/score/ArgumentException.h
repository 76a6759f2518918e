#pragma once

#include <stdexcept>
#include <string>

namespace melodeck {

// An argument outside what an operation accepts.
class ArgumentException : public std::invalid_argument {
 public:
  explicit ArgumentException(const std::string& message = {}) : std::invalid_argument(message) {}
};

}  // namespace melodeck
