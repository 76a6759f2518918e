#pragma once

#include <stdexcept>

namespace melodeck::Functional {

// Raised when an operation needs an object and is given an empty reference.
class NullReferenceException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace melodeck::Functional
