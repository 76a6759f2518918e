#pragma once

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// The part list has no score-part.
class ParserScorePartsMissingException : public MusicXMLParserException {
 public:
  ParserScorePartsMissingException()
      : MusicXMLParserException("msg-error-parser-score-part-missing", {}) {}
};

}  // namespace melodeck::MusicXml
