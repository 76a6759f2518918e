#pragma once

#include <span>

#include "score/NoteIndex.h"
#include "score/Staff.h"

namespace melodeck {

// A staff that holds a selection, with its index in the score and its selected notes (a view on
// the caller's list).
struct StaffWithSelection {
  StaffPtr Staff;
  int StaffIndex = 0;
  std::span<const NoteIndex> NoteIndexes;
};

}  // namespace melodeck
