#pragma once

#include <cstdint>
#include <span>

#include "io/midi/MidiEventCollection.h"

namespace melodeck {

// Reads the bytes of a Standard MIDI File (formats 0, 1 and 2, ticks per quarter note) into an
// event collection with absolute times. Running status is followed, a note-on of velocity 0 ends a
// note, and each note-on learns its length from the first note-off of its key and channel still
// open. Unknown chunks are passed over, bytes after the last track ignored, and fewer tracks than
// the header declares read as found. Malformed bytes throw MidiFileFormatException.
class MidiFileReader {
 public:
  [[nodiscard]] static MidiEventCollection Read(std::span<const uint8_t> bytes);
};

}  // namespace melodeck
