#pragma once

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// The parts differ in number from the part list, or one has an id the list lacks.
class ParserPartsDontMatchScorePartsInPartListException : public MusicXMLParserException {
 public:
  ParserPartsDontMatchScorePartsInPartListException()
      : MusicXMLParserException("msg-error-parser-score-part-ids-dont-match-part-list", {}) {}
};

}  // namespace melodeck::MusicXml
