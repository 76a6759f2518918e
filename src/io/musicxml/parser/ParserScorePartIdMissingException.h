#pragma once

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A score-part has no id.
class ParserScorePartIdMissingException : public MusicXMLParserException {
 public:
  ParserScorePartIdMissingException()
      : MusicXMLParserException("msg-error-parser-score-part-attributes-missing", {}) {}
};

}  // namespace melodeck::MusicXml
