/*
 * Builds the complete message before the std::runtime_error base is constructed, since that base
 * takes its text at construction. Derived exceptions pass a text id and the values for its
 * numbered positions.
 */
#include "io/musicxml/parser/MusicXMLParserException.h"

#include <vector>

#include "io/common/IoText.h"

namespace melodeck::MusicXml {

namespace {

// One pass over the format, so a part id that looks like a placeholder stays as it is.
std::string Fill(const std::string& textId, std::initializer_list<std::string> placeholders) {
  const std::string format = IoText::Get(textId);
  const std::vector<std::string> values(placeholders);
  std::string text;
  for (size_t pos = 0; pos < format.size();) {
    const size_t close = format[pos] == '{' ? format.find('}', pos) : std::string::npos;
    // A position is one digit in braces with a value behind it. With two values "{1}" is replaced,
    // while "{2}" and "{10}" are copied character by character.
    if (close != std::string::npos && close == pos + 2 && format[pos + 1] >= '0' && format[pos + 1] <= '9' &&
        static_cast<size_t>(format[pos + 1] - '0') < values.size()) {
      text += values[format[pos + 1] - '0'];
      pos = close + 1;
    } else {
      text += format[pos++];
    }
  }
  return text + " " + IoText::Get("msg-import-failed");
}

}  // namespace

MusicXMLParserException::MusicXMLParserException(const std::string& textId,
                                                 std::initializer_list<std::string> placeholders)
    : std::runtime_error(Fill(textId, placeholders)) {}

}  // namespace melodeck::MusicXml
