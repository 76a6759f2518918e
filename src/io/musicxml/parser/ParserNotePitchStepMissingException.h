/*
 * Describes the parser error for a pitch without its note letter, located by note, part and
 * measure.
 */
#pragma once

#include <string>

#include "io/musicxml/parser/MusicXMLParserException.h"

namespace melodeck::MusicXml {

// A pitch has no step.
class ParserNotePitchStepMissingException : public MusicXMLParserException {
 public:
  // The message list reorders the parameters to note, part, measure; keep that order when changing
  // either side.
  ParserNotePitchStepMissingException(const std::string& partId, int measureNumber, int noteNumber)
      : MusicXMLParserException("msg-error-parser-note-pitch-step-missing",
                                {std::to_string(noteNumber), partId, std::to_string(measureNumber)}) {}
};

}  // namespace melodeck::MusicXml
