#pragma once

#include "framework/settings/NoteNames.h"

namespace melodeck {

// The note-naming scheme was set.
struct NoteNamesChangeEvent {
  melodeck::NoteNames NoteNames = melodeck::NoteNames::CDEFGAB;
};

}  // namespace melodeck
