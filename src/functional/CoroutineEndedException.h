#pragma once

#include <stdexcept>

namespace melodeck::Functional {

// Raised by Run and Pause once a coroutine has ended.
class CoroutineEndedException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace melodeck::Functional
