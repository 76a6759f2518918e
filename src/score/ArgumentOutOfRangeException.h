#pragma once

#include <stdexcept>
#include <string>

namespace melodeck {

// An index or count outside the range of the list it addresses.
class ArgumentOutOfRangeException : public std::out_of_range {
 public:
  explicit ArgumentOutOfRangeException(const std::string& message) : std::out_of_range(message) {}
};

}  // namespace melodeck
