/*
 * Gives the display name of a note colour preset: one name is fixed and the same in all languages,
 * while the others are looked up by language id.
 */
#include "editing/dialogs/NoteColorsPresetLocalizedExtensions.h"

#include "framework/Language.h"
#include "framework/UnknownEnumValueException.h"

namespace melodeck {

std::string NoteColorsPresetLocalizedExtensions::ToLocalizedName(NoteColorsPreset preset) {
  switch (preset) {
    case NoteColorsPreset::Brevanta: return "Brevanta";
    case NoteColorsPreset::Tubes: return Language::Get("note-colors-preset-tubes");
    case NoteColorsPreset::Custom: return Language::Get("note-colors-preset-custom");
    case NoteColorsPreset::Colorblind: return Language::Get("note-colors-preset-colorblind-ibm");
  }
  // Reached only by a value outside the four cases, such as a number cast to the enum; the message
  // shows that number.
  throw UnknownEnumValueException("Unknown NoteColorsPreset " + std::to_string(static_cast<int>(preset)));
}

}  // namespace melodeck
