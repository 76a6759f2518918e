#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A clef of a first measure has no sign.
class ParserClefSignMissingException : public MusicXMLParserException {
 public:
  ParserClefSignMissingException(const std::string& partId, int measureNumber)
      : MusicXMLParserException("msg-error-parser-clef-symbol-node-missing",
                                {partId, std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
