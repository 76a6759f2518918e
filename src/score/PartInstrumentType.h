#pragma once

#include <string>

#include "score/InstrumentList.h"

namespace melodeck {

// The General MIDI programs 0..127 in program order, then the drum kit and the sung solfège voice.
enum class PartInstrumentType : int {
#define MELODECK_INSTRUMENT_ENTRY(name) name,
  MELODECK_INSTRUMENTS(MELODECK_INSTRUMENT_ENTRY)
#undef MELODECK_INSTRUMENT_ENTRY
};
static_assert(static_cast<int>(PartInstrumentType::Gunshot) == 127 && static_cast<int>(PartInstrumentType::SolfegeVoice) == 129);

// The enumeration name, or the number for an undefined value.
[[nodiscard]] std::string EnumName(PartInstrumentType type);

}  // namespace melodeck
