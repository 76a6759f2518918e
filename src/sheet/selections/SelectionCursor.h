#pragma once

#include <optional>

#include "score/GlobalNoteIndex.h"
#include "score/NoteRange.h"
#include "score/Score.h"
#include "sheet/selections/BehaviourOptions.h"

namespace melodeck {

// The keyboard cursor, the selection pivot (the fixed end of a range being extended) and the
// last range the editor selected.
class SelectionCursor {
 public:
  // Moves cursor, pivot and range as one cursor move does; returns the cursor's new value when
  // one was given. A cursor or pivot on a hidden staff goes to the first note of the first
  // visible staff; without a pivot the pivot follows the given cursor unless KeepPivot is set.
  std::optional<GlobalNoteIndex> Change(const Score& score, const std::optional<GlobalNoteIndex>& cursorIndex,
                                        const std::optional<GlobalNoteIndex>& selectionPivot,
                                        const std::optional<NoteRange>& selectedRange, BehaviourOptions options);

  [[nodiscard]] const GlobalNoteIndex& Cursor() const { return cursor_; }
  void SetCursor(const GlobalNoteIndex& cursor) { cursor_ = cursor; }
  [[nodiscard]] const GlobalNoteIndex& Pivot() const { return pivot_; }
  void SetPivot(const GlobalNoteIndex& pivot) { pivot_ = pivot; }
  [[nodiscard]] const std::optional<NoteRange>& LastSelectedRange() const { return lastSelectedRange_; }
  void ResetLastSelectedRange() { lastSelectedRange_.reset(); }

  // With a last range the pivot turns to the range's end away from other (the cursor when
  // absent): its first note when other lies at or after it, else its last note.
  const GlobalNoteIndex& UpdatePivot(const std::optional<GlobalNoteIndex>& other);

  // The first note of the first visible staff.
  [[nodiscard]] static GlobalNoteIndex StartOfScore(const Score& score);

 private:
  [[nodiscard]] static GlobalNoteIndex OnVisibleStaff(const Score& score, const GlobalNoteIndex& index);

  GlobalNoteIndex cursor_;
  GlobalNoteIndex pivot_;
  std::optional<NoteRange> lastSelectedRange_;
};

}  // namespace melodeck
