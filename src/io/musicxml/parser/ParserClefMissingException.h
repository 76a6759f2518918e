#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// An attributes entry of a first measure has no clef.
class ParserClefMissingException : public MusicXMLParserException {
 public:
  ParserClefMissingException(const std::string& partId, int measureNumber)
      : MusicXMLParserException("msg-error-parser-clef-node-missing", {partId, std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
