#pragma once

#include <stdexcept>

namespace melodeck {

// A recorded-input file that cannot be read: truncated, or holding a count or a length that the
// bytes left cannot hold. The message names the field.
class InputFramesFileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace melodeck
