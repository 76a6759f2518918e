#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A time of a first measure has no beats.
class ParserTimeSignatureNBeatsMissingException : public MusicXMLParserException {
 public:
  ParserTimeSignatureNBeatsMissingException(const std::string& partId, int measureNumber)
      : MusicXMLParserException("msg-error-parser-time-signature-nbeats-node-missing",
                                {partId, std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
