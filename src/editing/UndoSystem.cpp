/*
 * Installs the history and hands it out, throwing while there is none.
 */
#include "editing/UndoSystem.h"

#include <stdexcept>

namespace melodeck {

void UndoSystem::Setup(const melodeck::Score& score, UndoHistory::SelectionProvider calculateSelectedNoteIndexes,
                       UndoHistory::CursorProvider getCursorNoteIndex) {
  // Destroys any previous history, so references taken from History() earlier become invalid.
  Slot() = std::make_unique<UndoHistory>(score, std::move(calculateSelectedNoteIndexes), std::move(getCursorNoteIndex));
}

UndoHistory& UndoSystem::History() {
  if (!Slot()) throw std::logic_error("The undo history is used before a score was installed");
  return *Slot();
}

}  // namespace melodeck
