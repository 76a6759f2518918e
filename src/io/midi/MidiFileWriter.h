#pragma once

#include <cstdint>
#include <vector>

#include "io/midi/MidiEventCollection.h"

namespace melodeck {

// Writes an event collection as a Standard MIDI File: "MThd" of length 6 with the format, the track
// count and the ticks per quarter note, then one "MTrk" per track. Events are written in their order
// with variable-length delta times and without running status; each track ends with one
// end-of-track at the time of its last event or of a later end-of-track met on the way.
// Values a file cannot hold throw MidiValueException.
class MidiFileWriter {
 public:
  [[nodiscard]] static std::vector<uint8_t> Write(const MidiEventCollection& collection);
};

}  // namespace melodeck
