/*
 * Sorts instruments into families by number and builds the library's list from that. The list
 * walks the enum values and puts each through the two predicates. The secondary test goes through
 * the family, so a change to the family mapping also changes what the library lists.
 */
#include "editing/dialogs/instruments/InstrumentExtensions.h"

namespace melodeck {

InstrumentFamily InstrumentExtensions::ToInstrumentFamily(Instrument instrument) {
  const int value = static_cast<int>(instrument);
  // Integer division gives the family: 27 / 8 is 3 (Guitar), and 127 / 8 is 15 (SoundEffects).
  if (value >= 0 && value <= 127) return static_cast<InstrumentFamily>(value / 8);
  if (instrument == Instrument::Drums || instrument == Instrument::SolfegeVoice) return InstrumentFamily::Brevanta;
  return InstrumentFamily::Piano;
}

bool InstrumentExtensions::IsSecondaryInstrument(Instrument instrument) {
  switch (ToInstrumentFamily(instrument)) {
    case InstrumentFamily::SynthLead:
    case InstrumentFamily::SynthPad:
    case InstrumentFamily::SynthEffects:
    case InstrumentFamily::Percussive:
    case InstrumentFamily::SoundEffects:
      return true;
    default:
      return false;
  }
}

bool InstrumentExtensions::IsForbiddenInstrument(Instrument instrument) { return instrument == Instrument::Gunshot; }

std::vector<Instrument> InstrumentExtensions::LibraryInstruments(bool showAll) {
  std::vector<Instrument> instruments;
  // SolfegeVoice serves as the highest value; an instrument numbered above it would not be listed.
  for (int value = 0; value <= static_cast<int>(Instrument::SolfegeVoice); ++value) {
    const auto instrument = static_cast<Instrument>(value);
    if (IsForbiddenInstrument(instrument) || (!showAll && IsSecondaryInstrument(instrument))) continue;
    instruments.push_back(instrument);
  }
  return instruments;
}

}  // namespace melodeck
