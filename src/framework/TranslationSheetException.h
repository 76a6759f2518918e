#pragma once

#include <stdexcept>
#include <string>

namespace melodeck {

// A translation sheet that is missing or cannot be read.
class TranslationSheetException : public std::runtime_error {
 public:
  explicit TranslationSheetException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace melodeck
