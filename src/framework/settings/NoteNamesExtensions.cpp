/*
 * Gives a note naming scheme its translated label, looked up by text id through Language, and its
 * fixed member name, which does not depend on the language.
 */
#include "framework/settings/NoteNamesExtensions.h"

#include <stdexcept>

#include "framework/Language.h"
#include "framework/settings/SettingsEnumNames.h"

namespace melodeck {

std::string NoteNamesExtensions::EnumName(NoteNames noteNames) { return engine::EnumToName(noteNames); }

std::string NoteNamesExtensions::ToLocalizedName(NoteNames noteNames) {
  switch (noteNames) {
    case NoteNames::CDEFGAB: return Language::Get("c-d-e-b");
    case NoteNames::CDEFGAH: return Language::Get("c-d-e-h");
    case NoteNames::DoReMiFaSolLaSi: return Language::Get("do-re-mi-si");
    case NoteNames::DoReMiFaSolLaTi: return Language::Get("do-re-mi-ti");
  }
  // Reached only by a value outside the four members, such as one cast from a number.
  throw std::invalid_argument("Unknown NoteNames " + EnumName(noteNames));
}

}  // namespace melodeck
