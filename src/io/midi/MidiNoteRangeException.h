#pragma once

#include <string>

#include "io/common/ExportAndImportException.h"

namespace melodeck {

// A note the MIDI export cannot write: its note number lies outside 0 to 127. The message, shown
// to the user, names the note, its measure and the range.
class MidiNoteRangeException : public ExportAndImportException {
 public:
  // The note as a name with its octave ("G#9"); measures counted from 1.
  MidiNoteRangeException(const std::string& noteName, int measureNumber);
};

}  // namespace melodeck
