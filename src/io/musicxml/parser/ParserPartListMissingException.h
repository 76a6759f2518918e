#pragma once

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// The root has no part-list.
class ParserPartListMissingException : public MusicXMLParserException {
 public:
  ParserPartListMissingException()
      : MusicXMLParserException("msg-error-parser-score-parts-list-node-missing", {}) {}
};

}  // namespace melodeck::MusicXml
