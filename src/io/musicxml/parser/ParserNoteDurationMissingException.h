/*
 * Describes the parser error for a note of unknown length, located by note, part and measure.
 */
#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A note has neither duration nor type.
class ParserNoteDurationMissingException : public MusicXMLParserException {
 public:
  // The note number is the last parameter but the first message argument: ("P1", 3, 7) becomes
  // {"7", "P1", "3"}.
  ParserNoteDurationMissingException(const std::string& partId, int measureNumber, int noteNumber)
      : MusicXMLParserException("msg-error-parser-note-duration-missing",
                                {std::to_string(noteNumber), partId, std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
