#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// Kept for its text: a note without pitch gets middle C.
class ParserNotePitchMissingException : public MusicXMLParserException {
 public:
  ParserNotePitchMissingException(const std::string& partId, int measureNumber, int noteNumber)
      : MusicXMLParserException("msg-error-parser-note-pitch-missing",
                                {std::to_string(noteNumber), partId, std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
