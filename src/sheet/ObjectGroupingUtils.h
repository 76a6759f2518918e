#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "score/NoteIndex.h"
#include "score/NoteRange.h"

namespace melodeck {

class MeasureObject;

// Cuts note indexes of one staff into runs of neighbouring notes that stay on one measure line.
class ObjectGroupingUtils {
 public:
  // Ranges with staff 0 (the caller knows the staff). A chord member never extends a run.
  [[nodiscard]] static std::vector<NoteRange> IterateNoteGroups_SplitLines(const std::vector<NoteIndex>& noteIndexes,
                                                                           const std::vector<engine::Ref<MeasureObject>>& measureObjects);
};

}  // namespace melodeck
