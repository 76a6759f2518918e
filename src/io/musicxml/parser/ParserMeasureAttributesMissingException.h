/*
 * Describes the parser error for missing measure attributes, handing the base class a message key
 * with the part and measure concerned.
 */
#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A part's first measure has no attributes.
class ParserMeasureAttributesMissingException : public MusicXMLParserException {
 public:
  // Part id goes first, then the measure as decimal text, so ("P1", 1) becomes {"P1", "1"}.
  ParserMeasureAttributesMissingException(const std::string& partId, int measureNumber)
      : MusicXMLParserException("msg-error-parser-measure-nodes-attributes-missing",
                                {partId, std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
