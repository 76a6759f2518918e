#pragma once

#include <string>

#include "io/midi/MidiException.h"

namespace melodeck {

// A well-formed file whose content the import cannot turn into a score.
class MidiImportException : public MidiException {
 public:
  explicit MidiImportException(const std::string& message) : MidiException(message) {}
};

}  // namespace melodeck
