#pragma once

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A part-wise root has no part.
class ParserPartwisePartsMissingException : public MusicXMLParserException {
 public:
  ParserPartwisePartsMissingException()
      : MusicXMLParserException("msg-error-parser-score-part-nodes-missing", {}) {}
};

}  // namespace melodeck::MusicXml
