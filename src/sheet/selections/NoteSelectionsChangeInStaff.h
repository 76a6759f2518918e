#pragma once

#include "score/NoteIndex.h"
#include "sheet/selections/NoteSelectionChangeResult.h"

namespace melodeck {

// One record of a staff's note selection log.
struct NoteSelectionsChangeInStaff {
  melodeck::NoteIndex NoteIndex;
  NoteSelectionChangeResult Result = NoteSelectionChangeResult::None;

  bool operator==(const NoteSelectionsChangeInStaff&) const = default;
};

}  // namespace melodeck
