#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "score/NoteIndex.h"

namespace melodeck {

class ScoreObject;
class SelectionsController;

// What the editor's repeat-ending interaction calls: the drag of an ending to start at another
// measure of its repeat section, with previews of the bracket while the pointer moves and the
// change committed on release, and the deletion of an ending. The bounds are read from the
// first staff; the previews are drawn on every staff. Main thread only.
class RepeatEndingActions {
 public:
  RepeatEndingActions() = delete;

  // Added to the pointer for a second hit test when it is over no measure: the bracket lies
  // above its measures.
  static inline const engine::Vector3 OffsetDragRepeatEnding{0, -1, 0};

  // Where the dragged ending started, the lowest measure it may start at, the section's repeat
  // end (the ending always runs to it) and the measure of the last preview (-1 after a start).
  static inline int originalIndex = 0;
  static inline int repeatEndingMin = 0;
  static inline int repeatEndingMax = 0;
  static inline int previousFrameIndex = 0;
  // False when the dragged ending has no repeat end at or after it: the drag shows and commits nothing.
  static inline bool isDragValid = false;

  static void OnStartDrag(int index, ScoreObject& scoreObject);
  static void OnDrag(int index, ScoreObject& scoreObject);
  static void OnEndDrag(int measureIndex, ScoreObject& scoreObject, SelectionsController& selections);
  static void Delete(int index, ScoreObject& scoreObject, SelectionsController& selections);

 private:
  static void DisableRepeatSection(ScoreObject& scoreObject);
  static void EnableAfterMeasureIndex(int index, ScoreObject& scoreObject);
  static void InvalidStateVisuals(ScoreObject& scoreObject);
  // Preview brackets from `first` on, up to the first measure with a repeat end, on every staff.
  static void PreviewFrom(int first, ScoreObject& scoreObject, bool isValid);
  // Cleanup with the selection taken before the change, then the cursor where it was.
  static void Commit(ScoreObject& scoreObject, SelectionsController& selections,
                     const std::vector<std::vector<NoteIndex>>& selected, bool measuresWereSelected);
};

}  // namespace melodeck
