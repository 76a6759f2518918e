/*
 * Builds the user's message for a note outside the MIDI range from localized text, filling its
 * placeholders before the base exception is constructed.
 */
#include "io/midi/MidiNoteRangeException.h"

#include "io/common/IoText.h"
#include "score/ModelText.h"

namespace melodeck {

namespace {

std::string Message(const std::string& noteName, int measureNumber) {
  std::string text = IoText::Get("msg-error-midi-note-range");
  text = ModelText::Replace(text, 0, noteName);
  text = ModelText::Replace(text, 1, std::to_string(measureNumber));
  // Notes 0 and 127 in the naming where middle C, note 60, is C4.
  text = ModelText::Replace(text, 2, "C-1");
  text = ModelText::Replace(text, 3, "G9");
  return text + " " + IoText::Get("msg-export-failed");
}

}  // namespace

MidiNoteRangeException::MidiNoteRangeException(const std::string& noteName, int measureNumber)
    : ExportAndImportException(Message(noteName, measureNumber)) {}

}  // namespace melodeck
