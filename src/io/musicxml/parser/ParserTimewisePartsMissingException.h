/*
 * Describes the parser error for a measure that holds no parts, located by measure alone.
 */
#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A time-wise measure has no part.
class ParserTimewisePartsMissingException : public MusicXMLParserException {
 public:
  // No part id is passed, as there is no part to name; explicit stops an int from converting
  // silently.
  explicit ParserTimewisePartsMissingException(int measureNumber)
      : MusicXMLParserException("msg-error-parser-part-nodes-missing", {std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
