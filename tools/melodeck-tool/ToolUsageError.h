#pragma once

#include <stdexcept>
#include <string>

namespace melodeck {

// A command line the harness does not understand.
class ToolUsageError : public std::runtime_error {
 public:
  explicit ToolUsageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace melodeck
