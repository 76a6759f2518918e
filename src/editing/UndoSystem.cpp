#include "editing/UndoSystem.h"

#include <stdexcept>

namespace melodeck {

void UndoSystem::Setup(const melodeck::Score& score, UndoHistory::SelectionProvider calculateSelectedNoteIndexes,
                       UndoHistory::CursorProvider getCursorNoteIndex) {
  history_ = std::make_unique<UndoHistory>(score, std::move(calculateSelectedNoteIndexes), std::move(getCursorNoteIndex));
}

UndoHistory& UndoSystem::History() {
  if (!history_) throw std::logic_error("The undo history is used before a score was installed");
  return *history_;
}

}  // namespace melodeck
