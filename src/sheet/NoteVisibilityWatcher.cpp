/*
 * Forwards the engine's visibility callbacks to the note, and drops them while no note is set.
 */
#include "sheet/NoteVisibilityWatcher.h"

#include "sheet/NoteObject.h"

namespace melodeck {

void NoteVisibilityWatcher::OnBecameVisible() {
  if (note) note->ActOnBecameVisible();
}

void NoteVisibilityWatcher::OnBecameInvisible() {
  if (note) note->ActOnBecameInvisible();
}

}  // namespace melodeck
