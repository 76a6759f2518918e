#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A clef of a first measure has no line and is no percussion clef.
class ParserClefLineMissingException : public MusicXMLParserException {
 public:
  ParserClefLineMissingException(const std::string& partId, int measureNumber)
      : MusicXMLParserException("msg-error-parser-clef-line-node-missing", {partId, std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
