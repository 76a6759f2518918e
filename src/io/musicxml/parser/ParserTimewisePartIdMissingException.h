#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A part of a time-wise measure has no id.
class ParserTimewisePartIdMissingException : public MusicXMLParserException {
 public:
  explicit ParserTimewisePartIdMissingException(int measureNumber)
      : MusicXMLParserException("msg-error-parser-part-nodes-attributes-missing", {std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
