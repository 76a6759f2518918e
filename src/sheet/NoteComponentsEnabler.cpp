/*
 * Forwards visibility callbacks to the note object found in Awake; without one they do nothing.
 */
#include "sheet/NoteComponentsEnabler.h"

#include "engine/core/Transform.h"
#include "sheet/NoteObject.h"

namespace melodeck {

void NoteComponentsEnabler::Awake() {
  // Starting at the parent skips a note object on this same object.
  engine::Transform* parent = transform().parent();
  parentNoteObj = parent != nullptr ? parent->GetComponentInParent<NoteObject>(true) : nullptr;
}

void NoteComponentsEnabler::OnBecameVisible() {
  if (parentNoteObj) parentNoteObj->ActOnBecameVisible();
}

void NoteComponentsEnabler::OnBecameInvisible() {
  if (parentNoteObj) parentNoteObj->ActOnBecameInvisible();
}

}  // namespace melodeck
