#pragma once

#include <vector>

#include "editing/dialogs/instruments/InstrumentFamily.h"
#include "score/settings/Instrument.h"

namespace melodeck {

// The family of an instrument and which instruments the instrument library offers.
class InstrumentExtensions {
 public:
  // Programs 0 to 127 by eights, as General MIDI groups them; the drums and the solfège voice
  // are Brevanta; anything else is Piano.
  [[nodiscard]] static InstrumentFamily ToInstrumentFamily(Instrument instrument);
  // The synthesizer, percussive and sound-effect programs.
  [[nodiscard]] static bool IsSecondaryInstrument(Instrument instrument);
  [[nodiscard]] static bool IsForbiddenInstrument(Instrument instrument);
  // Every instrument in value order that the library lists: never a forbidden one, and no
  // secondary one unless `showAll`.
  [[nodiscard]] static std::vector<Instrument> LibraryInstruments(bool showAll);
};

}  // namespace melodeck
