#pragma once

#include <stdexcept>
#include <string>

namespace melodeck {

// A document that cannot become a score; the message is the whole text shown to the user.
class MusicXMLImporterException : public std::runtime_error {
 protected:
  explicit MusicXMLImporterException(const std::string& userText) : std::runtime_error(userText) {}
};

}  // namespace melodeck
