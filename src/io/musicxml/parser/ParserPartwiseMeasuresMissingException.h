#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A part-wise part has no measure.
class ParserPartwiseMeasuresMissingException : public MusicXMLParserException {
 public:
  explicit ParserPartwiseMeasuresMissingException(const std::string& partId)
      : MusicXMLParserException("msg-error-parser-measure-nodes-missing", {partId}) {}
};

}  // namespace melodeck::MusicXml
