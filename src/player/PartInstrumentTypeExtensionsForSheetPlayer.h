#pragma once

#include "score/PartInstrumentType.h"
#include "score/settings/Instrument.h"

namespace melodeck {

// The playback instrument of a part's instrument: both number the General MIDI programs, the
// drums and the solfège voice alike.
class PartInstrumentTypeExtensionsForSheetPlayer {
 public:
  [[nodiscard]] static Instrument ToInstrument(PartInstrumentType type) { return static_cast<Instrument>(type); }
};

}  // namespace melodeck
