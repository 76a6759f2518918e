#pragma once

#include "framework/settings/NoteColorsPreset.h"

namespace melodeck {

// The palette note heads are drawn with changed (a preset was set or a custom colour changed).
struct ActiveNoteColorsChangeEvent {
  melodeck::NoteColorsPreset NoteColorsPreset = melodeck::NoteColorsPreset::Brevanta;
};

}  // namespace melodeck
