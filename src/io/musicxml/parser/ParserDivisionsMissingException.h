#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// An attributes entry of a first measure has no divisions.
class ParserDivisionsMissingException : public MusicXMLParserException {
 public:
  ParserDivisionsMissingException(const std::string& partId, int measureNumber)
      : MusicXMLParserException("msg-error-parser-divisions-node-missing", {partId, std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
