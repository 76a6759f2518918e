#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "editing/UndoHistory.h"
#include "engine/state/Instance.h"

namespace melodeck {

// The editor's undo history, reached statically: every installed score sets up a fresh
// UndoHistory, which lives until the next one. Before the first Setup nothing can be undone or
// redone, nothing counts as unsaved, and recording throws std::logic_error. Main thread only.
class UndoSystem {
 public:
  // What the facade forwards to; the application object owns one, a test fixture its own.
  struct State {
    std::unique_ptr<UndoHistory> history;
  };
  using Scope = engine::Instance<State>::Scope;

  using NoteIndexesPerStaff = UndoHistory::NoteIndexesPerStaff;
  using ChangesPerStaff = UndoHistory::ChangesPerStaff;
  using NodePtr = UndoHistory::NodePtr;
  using IUndoHistoryNode = melodeck::IUndoHistoryNode;
  using MeasureChangesHistoryNode = melodeck::MeasureChangesHistoryNode;
  using PartOrStaffChangesHistoryNode = melodeck::PartOrStaffChangesHistoryNode;

  UndoSystem() = delete;

  // An empty history whose shadow is a deep copy of `score`; the score counts as saved.
  static void Setup(const melodeck::Score& score, UndoHistory::SelectionProvider calculateSelectedNoteIndexes,
                    UndoHistory::CursorProvider getCursorNoteIndex);
  // The history of the installed score; throws std::logic_error before the first Setup.
  [[nodiscard]] static UndoHistory& History();
  // The shadow score.
  [[nodiscard]] static const melodeck::Score& Score() { return History().Score(); }

  [[nodiscard]] static bool CanUndo() { return Slot() && Slot()->CanUndo(); }
  [[nodiscard]] static bool CanRedo() { return Slot() && Slot()->CanRedo(); }
  [[nodiscard]] static NodePtr GetUndoNode() { return Slot() ? Slot()->GetUndoNode() : nullptr; }
  [[nodiscard]] static NodePtr GetRedoNode() { return Slot() ? Slot()->GetRedoNode() : nullptr; }
  static NodePtr Undo(melodeck::Score& score) { return Slot() ? Slot()->Undo(score) : nullptr; }
  static NodePtr Redo(melodeck::Score& score) { return Slot() ? Slot()->Redo(score) : nullptr; }

  static void Add(const melodeck::Score& score, const ChangesPerStaff& measureChangesPerStaff,
                  const std::optional<NoteIndexesPerStaff>& selectedNoteIndexes,
                  const std::optional<GlobalNoteIndex>& cursorNote) {
    History().Add(score, measureChangesPerStaff, selectedNoteIndexes, cursorNote);
  }
  static void Add(const melodeck::Score& score, const ChangesPerStaff& measureChangesPerStaff,
                  const std::vector<std::vector<int>>& selectedMeasureIndexes,
                  const std::optional<GlobalNoteIndex>& cursorNote) {
    History().AddWithMeasureSelection(score, measureChangesPerStaff, selectedMeasureIndexes, cursorNote);
  }
  static void Add(const melodeck::Score& score, const std::vector<PartOrStaffChange>& changes) {
    (void)score;
    History().Add(changes);
  }
  static void DiscardChanges(melodeck::Score& score, const ChangesPerStaff& measureChangesPerStaff) {
    History().DiscardChanges(score, measureChangesPerStaff);
  }
  static void DeleteFuture() {
    if (Slot()) Slot()->DeleteFuture();
  }
  [[nodiscard]] static bool HasUnsavedChanges() { return Slot() && Slot()->HasUnsavedChanges(); }
  static void SetLastSaveIndex(const std::optional<int>& index) { History().SetLastSaveIndex(index); }

  // Forgets the history (the end of the editor scene).
  static void Reset() { Slot().reset(); }

 private:
  [[nodiscard]] static std::unique_ptr<UndoHistory>& Slot() { return engine::Instance<State>::Get().history; }
};

}  // namespace melodeck
