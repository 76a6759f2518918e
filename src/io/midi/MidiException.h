#pragma once

#include <stdexcept>
#include <string>

namespace melodeck {

// The base of the Standard MIDI File code's failures; the message is for the log, not the user.
class MidiException : public std::runtime_error {
 public:
  explicit MidiException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace melodeck
