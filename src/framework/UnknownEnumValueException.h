#pragma once

#include <stdexcept>

namespace melodeck {

// Raised for a value outside the enumeration.
class UnknownEnumValueException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace melodeck
