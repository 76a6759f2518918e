#pragma once

#include <stdexcept>

namespace engine {

// A file operation failed; the message names the path and the reason.
class IOException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
