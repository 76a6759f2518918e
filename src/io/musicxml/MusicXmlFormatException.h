#pragma once

#include <stdexcept>
#include <string>

namespace melodeck::MusicXml {

// A MusicXML text or document the import cannot read: malformed XML, a value that does not convert,
// a missing value the conversion needs. The message is for the log; the user sees the unknown error.
class MusicXmlFormatException : public std::runtime_error {
 public:
  explicit MusicXmlFormatException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace melodeck::MusicXml
