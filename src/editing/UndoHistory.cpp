/*
 * Records edits as steps and moves both the live score and the shadow along them. An edit is made
 * on the live score first; adding it then derives a step from the difference to the shadow and
 * brings the shadow up to date. Undo and redo apply a step to both scores, which keeps the next
 * comparison valid.
 */
#include "editing/UndoHistory.h"

namespace melodeck {

UndoHistory::UndoHistory(const melodeck::Score& score, SelectionProvider calculateSelectedNoteIndexes,
                         CursorProvider getCursorNoteIndex)
    : score_(std::make_unique<melodeck::Score>(score)),
      calculateSelectedNoteIndexes_(std::move(calculateSelectedNoteIndexes)),
      getCursorNoteIndex_(std::move(getCursorNoteIndex)) {}

UndoHistory::NodePtr UndoHistory::GetUndoNode() const {
  return CanUndo() ? history_[static_cast<size_t>(currentHistoryNodeIndex_)] : nullptr;
}

UndoHistory::NodePtr UndoHistory::GetRedoNode() const {
  return CanRedo() ? history_[static_cast<size_t>(currentHistoryNodeIndex_ + 1)] : nullptr;
}

UndoHistory::NodePtr UndoHistory::Undo(melodeck::Score& score) {
  if (!CanUndo()) return nullptr;
  // The index names the last applied step, so it is read before moving back, while Redo moves
  // forward first. With three steps and index 2, Undo reverts step 2 and leaves index 1.
  NodePtr node = history_[static_cast<size_t>(currentHistoryNodeIndex_)];
  --currentHistoryNodeIndex_;
  node->Undo(score);
  node->Undo(*score_);
  return node;
}

UndoHistory::NodePtr UndoHistory::Redo(melodeck::Score& score) {
  if (!CanRedo()) return nullptr;
  ++currentHistoryNodeIndex_;
  NodePtr node = history_[static_cast<size_t>(currentHistoryNodeIndex_)];
  node->Redo(score);
  node->Redo(*score_);
  return node;
}

void UndoHistory::Add(const melodeck::Score& score, const ChangesPerStaff& measureChangesPerStaff,
                      const std::optional<NoteIndexesPerStaff>& selectedNoteIndexes,
                      const std::optional<GlobalNoteIndex>& cursorNote) {
  // The shadow still holds the state before the edit, so the step must be built before
  // AddNodeToHistory updates it. The providers are also asked now, so the caller must not have
  // applied the new selection yet.
  auto node = MeasureChangesHistoryNode::GenerateMeasureChangesHistoryNode(*score_, score, measureChangesPerStaff);
  if (calculateSelectedNoteIndexes_) node->OriginalSelectedNoteIndexes = calculateSelectedNoteIndexes_();
  if (getCursorNoteIndex_) node->OriginalCursorPosition = getCursorNoteIndex_();
  node->NewSelectedNoteIndexes = selectedNoteIndexes;
  node->NewCursorPosition = cursorNote;
  AddNodeToHistory(node);
}

void UndoHistory::AddWithMeasureSelection(const melodeck::Score& score, const ChangesPerStaff& measureChangesPerStaff,
                                          const std::vector<std::vector<int>>& selectedMeasureIndexes,
                                          const std::optional<GlobalNoteIndex>& cursorNote) {
  NoteIndexesPerStaff selected(selectedMeasureIndexes.size());
  for (size_t s = 0; s < selectedMeasureIndexes.size(); ++s) {
    const Staff& staff = *score.AllStaves.at(s);
    for (int measureIndex : selectedMeasureIndexes[s]) {
      const int count = staff[measureIndex]->Count();
      for (int n = 0; n < count; ++n) selected[s].emplace_back(measureIndex, n, -1);
    }
  }
  Add(score, measureChangesPerStaff, selected, cursorNote);
}

void UndoHistory::Add(const std::vector<PartOrStaffChange>& changes) {
  AddNodeToHistory(PartOrStaffChangesHistoryNode::GeneratePartOrStaffChangesHistoryNode(changes));
}

void UndoHistory::DiscardChanges(melodeck::Score& score, const ChangesPerStaff& measureChangesPerStaff) const {
  // A temporary step from shadow to live score is undone on the live score alone, so it never
  // enters the history.
  MeasureChangesHistoryNode::GenerateMeasureChangesHistoryNode(*score_, score, measureChangesPerStaff)->Undo(score);
}

void UndoHistory::DeleteFuture() {
  const int firstDropped = currentHistoryNodeIndex_ + 1;
  if (firstDropped >= static_cast<int>(history_.size())) return;
  history_.erase(history_.begin() + firstDropped, history_.end());
  // Without the reset, a new step could take over the saved index: saved at 2, undone to 0, two
  // new edits reach 2 again and would count as saved.
  if (historyNodeIndexAtLastSave_ && *historyNodeIndexAtLastSave_ >= firstDropped) historyNodeIndexAtLastSave_.reset();
}

bool UndoHistory::HasUnsavedChanges() const {
  return !historyNodeIndexAtLastSave_ || *historyNodeIndexAtLastSave_ != currentHistoryNodeIndex_;
}

void UndoHistory::SetLastSaveIndex(const std::optional<int>& index) {
  if (index) historyNodeIndexAtLastSave_ = currentHistoryNodeIndex_;
  else historyNodeIndexAtLastSave_.reset();
}

void UndoHistory::AddNodeToHistory(const NodePtr& node) {
  // Only the shadow is advanced, as the live score already holds the edit. The future must be
  // dropped before the push, or the new step would be erased with it.
  node->Redo(*score_);
  DeleteFuture();
  history_.push_back(node);
  ++currentHistoryNodeIndex_;
}

}  // namespace melodeck
