#pragma once

#include "score/InstrumentList.h"

namespace melodeck {

// The playback instruments: the 128 General MIDI programs in their standard order, then the
// drum kit and the solfège voice.
enum class Instrument : int {
#define MELODECK_INSTRUMENT_ENTRY(name) name,
  MELODECK_INSTRUMENTS(MELODECK_INSTRUMENT_ENTRY)
#undef MELODECK_INSTRUMENT_ENTRY
};
static_assert(static_cast<int>(Instrument::Gunshot) == 127 && static_cast<int>(Instrument::SolfegeVoice) == 129);

}  // namespace melodeck
