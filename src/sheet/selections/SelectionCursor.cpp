/*
 * Keeps the cursor, the pivot and the last range in step as the cursor moves. Change sets them
 * from whatever it is given, with the options deciding whether a missing pivot or range keeps its
 * old value. UpdatePivot later reads the stored range and cursor, so its result depends on the
 * last Change.
 */
#include "sheet/selections/SelectionCursor.h"

namespace melodeck {

GlobalNoteIndex SelectionCursor::StartOfScore(const Score& score) {
  return GlobalNoteIndex(score.GetFirstVisibleStaffIndex(), 0, 0, -1);
}

GlobalNoteIndex SelectionCursor::OnVisibleStaff(const Score& score, const GlobalNoteIndex& index) {
  return score.IsStaffVisible(index.StaffIndexInScore) ? index : StartOfScore(score);
}

std::optional<GlobalNoteIndex> SelectionCursor::Change(const Score& score,
                                                       const std::optional<GlobalNoteIndex>& cursorIndex,
                                                       const std::optional<GlobalNoteIndex>& selectionPivot,
                                                       const std::optional<NoteRange>& selectedRange,
                                                       BehaviourOptions options) {
  std::optional<GlobalNoteIndex> cursor;
  if (cursorIndex) cursor = cursor_ = OnVisibleStaff(score, *cursorIndex);
  if (selectionPivot) {
    pivot_ = OnVisibleStaff(score, *selectionPivot);
  } else if (!HasFlag(options, BehaviourOptions::KeepPivot)) {
    pivot_ = cursorIndex ? *cursorIndex : StartOfScore(score);
  }
  if (selectedRange) {
    lastSelectedRange_ = selectedRange;
  } else if (!HasFlag(options, BehaviourOptions::KeepRange)) {
    // Once the range is forgotten, UpdatePivot returns the pivot as it stands.
    lastSelectedRange_.reset();
  }
  return cursor;
}

// For a range from measure 1 note 0 to measure 2 note 3, a reference at measure 2 note 3 gives the
// first note and one at measure 0 note 5 the last. Staff indexes play no part in the comparison.
const GlobalNoteIndex& SelectionCursor::UpdatePivot(const std::optional<GlobalNoteIndex>& other) {
  if (!lastSelectedRange_) return pivot_;
  const GlobalNoteIndex& reference = other ? *other : cursor_;
  const NoteIndex& first = lastSelectedRange_->First;
  const bool atOrAfterFirst =
      reference.MeasureIndex > first.MeasureIndex ||
      (reference.MeasureIndex == first.MeasureIndex && reference.NoteIndexInMeasure >= first.NoteIndexInMeasure);
  pivot_ = GlobalNoteIndex(lastSelectedRange_->StaffIndexInScore,
                           atOrAfterFirst ? lastSelectedRange_->First : lastSelectedRange_->Last);
  return pivot_;
}

}  // namespace melodeck
