#pragma once

#include <exception>
#include <string>

namespace melodeck {

// An edit would make a note shorter than the shortest writable length; the text is for the user.
class NoteTooShortException : public std::exception {
 public:
  // The translated message, with duration in place of "{0}".
  std::string exceptionString;

  NoteTooShortException(float duration, bool approximate);

  [[nodiscard]] const char* what() const noexcept override { return exceptionString.c_str(); }
  [[nodiscard]] std::string ToString() const { return exceptionString + "\n" + "NoteTooShortException"; }
};

}  // namespace melodeck
