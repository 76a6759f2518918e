/*
 * Describes the parser error for a pitch with an incomplete height, located by note, part and
 * measure.
 */
#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A pitch has a step but no octave.
class ParserNotePitchOctaveMissingException : public MusicXMLParserException {
 public:
  // Both numbers are ints, so a swapped call still compiles: measure comes before note here, while
  // the message list starts with the note.
  ParserNotePitchOctaveMissingException(const std::string& partId, int measureNumber, int noteNumber)
      : MusicXMLParserException("msg-error-parser-note-pitch-octave-missing",
                                {std::to_string(noteNumber), partId, std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
