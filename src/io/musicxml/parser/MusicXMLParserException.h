#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace melodeck::MusicXml {

// A MusicXML text that lacks what the import needs. The message, shown to the user, is the translated
// reason with its positions filled in, a blank and the translated "msg-import-failed".
class MusicXMLParserException : public std::runtime_error {
 protected:
  MusicXMLParserException(const std::string& textId, std::initializer_list<std::string> placeholders);
};

}  // namespace melodeck::MusicXml
