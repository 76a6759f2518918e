#pragma once

#include <string>

#include "io/midi/MidiException.h"

namespace melodeck {

// A score the MIDI export cannot write out, such as a tie end whose start was never played.
class MidiExportException : public MidiException {
 public:
  explicit MidiExportException(const std::string& message) : MidiException(message) {}
};

}  // namespace melodeck
