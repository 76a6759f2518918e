/*
 * Turns a family into displayed text in two steps: the switch gives a fixed identifier, and a
 * language lookup uses the key built from it.
 */
#include "editing/dialogs/instruments/InstrumentFamilyLocalizedExtensions.h"

#include "framework/Language.h"
#include "framework/UnknownEnumValueException.h"

namespace melodeck {

// The strings are part of the language keys, so changing one changes which entry is looked up.
const char* InstrumentFamilyLocalizedExtensions::Name(InstrumentFamily family) {
  switch (family) {
    case InstrumentFamily::Piano: return "Piano";
    case InstrumentFamily::ChromaticPercussion: return "ChromaticPercussion";
    case InstrumentFamily::Organ: return "Organ";
    case InstrumentFamily::Guitar: return "Guitar";
    case InstrumentFamily::Bass: return "Bass";
    case InstrumentFamily::Strings: return "Strings";
    case InstrumentFamily::Ensemble: return "Ensemble";
    case InstrumentFamily::Brass: return "Brass";
    case InstrumentFamily::Reed: return "Reed";
    case InstrumentFamily::Pipe: return "Pipe";
    case InstrumentFamily::SynthLead: return "SynthLead";
    case InstrumentFamily::SynthPad: return "SynthPad";
    case InstrumentFamily::SynthEffects: return "SynthEffects";
    case InstrumentFamily::Ethnic: return "Ethnic";
    case InstrumentFamily::Percussive: return "Percussive";
    case InstrumentFamily::SoundEffects: return "SoundEffects";
    case InstrumentFamily::Brevanta: return "Brevanta";
  }
  // Reached only by a number that is no enumerator, such as a cast 17. Without a default label,
  // the compiler can warn when a new family lacks a case.
  throw UnknownEnumValueException("Unknown InstrumentFamily " + std::to_string(static_cast<int>(family)));
}

std::string InstrumentFamilyLocalizedExtensions::ToLocalizedName(InstrumentFamily family) {
  // SynthPad, for example, looks up "instrument-family-SynthPad".
  return Language::Get(std::string("instrument-family-") + Name(family));
}

}  // namespace melodeck
