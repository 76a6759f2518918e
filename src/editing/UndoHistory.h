#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editing/IUndoHistoryNode.h"
#include "editing/MeasureChangesHistoryNode.h"
#include "editing/PartOrStaffChangesHistoryNode.h"
#include "score/GlobalNoteIndex.h"
#include "score/Score.h"

namespace melodeck {

// The linear undo and redo history of one installed score. It keeps a shadow score: a deep copy
// of the score taken at creation and afterwards changed by exactly the same steps as the live
// score, so it always holds the state of the current history position. A new step compares the
// shadow with the live score in only the measures the edit's change log names; a failed edit is
// reverted by copying those measures back from the shadow.
class UndoHistory {
 public:
  using NoteIndexesPerStaff = std::vector<std::vector<NoteIndex>>;
  using ChangesPerStaff = std::vector<std::vector<MeasureChange>>;
  using SelectionProvider = std::function<NoteIndexesPerStaff()>;
  using CursorProvider = std::function<std::optional<GlobalNoteIndex>()>;
  using NodePtr = std::shared_ptr<IUndoHistoryNode>;

  // The providers give the selection and the cursor of the moment an edit is committed.
  UndoHistory(const Score& score, SelectionProvider calculateSelectedNoteIndexes, CursorProvider getCursorNoteIndex);
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // The shadow score.
  [[nodiscard]] const melodeck::Score& Score() const { return *score_; }

  [[nodiscard]] bool CanUndo() const { return currentHistoryNodeIndex_ >= 0; }
  [[nodiscard]] bool CanRedo() const { return currentHistoryNodeIndex_ < static_cast<int>(history_.size()) - 1; }
  // The step at the current position, or none.
  [[nodiscard]] NodePtr GetUndoNode() const;
  // The step after the current position, or none.
  [[nodiscard]] NodePtr GetRedoNode() const;
  [[nodiscard]] int CurrentIndex() const { return currentHistoryNodeIndex_; }
  [[nodiscard]] int Count() const { return static_cast<int>(history_.size()); }

  // Applies the step at the current position backward to `score` and to the shadow and returns
  // it; with nothing to undo, does nothing and returns none.
  NodePtr Undo(melodeck::Score& score);
  // Applies the next step forward to `score` and to the shadow and returns it; with nothing to
  // redo, does nothing and returns none.
  NodePtr Redo(melodeck::Score& score);

  // Records a measure step of the edit the live `score` already holds. The selection and cursor
  // before it come from the providers.
  void Add(const melodeck::Score& score, const ChangesPerStaff& measureChangesPerStaff,
           const std::optional<NoteIndexesPerStaff>& selectedNoteIndexes, const std::optional<GlobalNoteIndex>& cursorNote);
  // The same with the new selection given as measures: every note of each listed measure of the
  // live score, as whole-note indexes.
  void AddWithMeasureSelection(const melodeck::Score& score, const ChangesPerStaff& measureChangesPerStaff,
                               const std::vector<std::vector<int>>& selectedMeasureIndexes,
                               const std::optional<GlobalNoteIndex>& cursorNote);
  // Records a step of part and staff changes already applied to the live score.
  void Add(const std::vector<PartOrStaffChange>& changes);

  // Reverts in `score` the measures the changes name from the shadow; the history is untouched.
  void DiscardChanges(melodeck::Score& score, const ChangesPerStaff& measureChangesPerStaff) const;
  // Drops every step after the current position, and the saved position when it was among them.
  void DeleteFuture();

  [[nodiscard]] bool HasUnsavedChanges() const;
  // Any value marks the current position as saved (the value itself is not used); none marks the
  // score as changed outside the history.
  void SetLastSaveIndex(const std::optional<int>& index);
  [[nodiscard]] const std::optional<int>& SavedIndex() const { return historyNodeIndexAtLastSave_; }

 private:
  void AddNodeToHistory(const NodePtr& node);

  std::unique_ptr<melodeck::Score> score_;
  std::vector<NodePtr> history_;
  int currentHistoryNodeIndex_ = -1;
  SelectionProvider calculateSelectedNoteIndexes_;
  CursorProvider getCursorNoteIndex_;
  std::optional<int> historyNodeIndexAtLastSave_ = -1;
};

}  // namespace melodeck
