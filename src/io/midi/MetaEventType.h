#pragma once

#include <cstdint>

namespace melodeck {

// The meta-event types the reader and writer name; any other byte is kept as it is.
enum class MetaEventType : uint8_t {
  TextEvent = 0x01,
  Copyright = 0x02,
  SequenceTrackName = 0x03,
  MidiPort = 0x21,
  EndTrack = 0x2F,
  SetTempo = 0x51,
  TimeSignature = 0x58,
  KeySignature = 0x59,
};

}  // namespace melodeck
