#pragma once

#include <stdexcept>

namespace melodeck::Functional {

// Raised by operations a type declares but does not provide.
class NotImplementedException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace melodeck::Functional
