#pragma once

#include <cstdint>
#include <string>

#include "io/midi/MidiException.h"

namespace melodeck {

// Bytes that are no well-formed Standard MIDI File; names the field and its byte offset.
class MidiFileFormatException : public MidiException {
 public:
  MidiFileFormatException(const std::string& field, int64_t offset, const std::string& problem)
      : MidiException(field + " at byte " + std::to_string(offset) + ": " + problem) {}
};

}  // namespace melodeck
