#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A time of a first measure has no beat-type.
class ParserTimeSignatureBeatTypeMissingException : public MusicXMLParserException {
 public:
  ParserTimeSignatureBeatTypeMissingException(const std::string& partId, int measureNumber)
      : MusicXMLParserException("msg-error-parser-time-signature-beat-type-node-missing",
                                {partId, std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
