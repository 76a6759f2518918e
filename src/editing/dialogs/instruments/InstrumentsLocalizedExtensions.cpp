/*
 * Looks up an instrument's displayed text under a key built from its enum name, so renaming an
 * enumerator changes the key.
 */
#include "editing/dialogs/instruments/InstrumentsLocalizedExtensions.h"

#include "framework/Language.h"
#include "score/settings/InstrumentNames.h"

namespace melodeck {

std::string InstrumentsLocalizedExtensions::ToLocalizedName(Instrument instrument) {
  return Language::Get("instrument-" + engine::EnumToName(instrument));
}

}  // namespace melodeck
