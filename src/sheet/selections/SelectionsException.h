#pragma once

#include <stdexcept>
#include <string>

namespace melodeck {

// The keyboard cursor was asked onto a note the drawn score does not hold; the failed lookup is
// nested inside.
class CursorPlacementException : public std::runtime_error {
 public:
  explicit CursorPlacementException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace melodeck
