#pragma once

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A time-wise root has no measure.
class ParserTimewiseMeasuresMissingException : public MusicXMLParserException {
 public:
  ParserTimewiseMeasuresMissingException()
      : MusicXMLParserException("msg-error-parser-score-measure-nodes-missing", {}) {}
};

}  // namespace melodeck::MusicXml
