#pragma once

#include <cstdint>

namespace melodeck {

// One 3-byte MIDI channel message (status = command + channel) and the 16-channel bank of the
// synthesizer it is meant for.
struct MidiShortMessage {
  uint8_t Command = 0;
  uint8_t Data1 = 0;
  uint8_t Data2 = 0;
  uint8_t Port = 0;

  bool operator==(const MidiShortMessage&) const = default;
};

// A message as the audio thread handed it to the synthesizer, with the output frame at which
// it takes effect.
struct LoggedMidiMessage {
  int64_t Frame = 0;
  MidiShortMessage Message;
};

}  // namespace melodeck
