#pragma once

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A part-wise part has no id.
class ParserPartwisePartIdMissingException : public MusicXMLParserException {
 public:
  ParserPartwisePartIdMissingException()
      : MusicXMLParserException("msg-error-parser-score-part-nodes-attributes-missing", {}) {}
};

}  // namespace melodeck::MusicXml
