#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// Kept for its text: a first measure without time is accepted.
class ParserTimeSignatureMissingException : public MusicXMLParserException {
 public:
  ParserTimeSignatureMissingException(const std::string& partId, int measureNumber)
      : MusicXMLParserException("msg-error-parser-time-signature-node-missing",
                                {partId, std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
