#pragma once

#include <string>

#include "framework/settings/NoteColorsPreset.h"

namespace melodeck {

class NoteColorsPresetLocalizedExtensions {
 public:
  // The name shown for a preset; the app's own palette keeps its name in every language.
  // Another value throws UnknownEnumValueException.
  [[nodiscard]] static std::string ToLocalizedName(NoteColorsPreset preset);
};

}  // namespace melodeck
