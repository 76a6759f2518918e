#pragma once

#include <string>

#include "io/midi/MidiException.h"

namespace melodeck {

// A value that a MIDI event cannot hold (a note number above 127, a numerator above 255, ...).
class MidiValueException : public MidiException {
 public:
  MidiValueException(const std::string& field, long long value)
      : MidiException(field + " " + std::to_string(value) + " does not fit a MIDI event") {}
  explicit MidiValueException(const std::string& message) : MidiException(message) {}
};

}  // namespace melodeck
