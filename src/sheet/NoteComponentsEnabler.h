#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/VisibilityHandler.h"

namespace melodeck {

class NoteObject;

// On a note's head: switches the note's collider with the head's visibility, so that notes off
// screen cannot be hit, and gives the note its face again when it comes into view.
class NoteComponentsEnabler : public engine::Component, public engine::VisibilityHandler {
 public:
  // The nearest note object at or above the head's parent, found when the component wakes.
  engine::Ref<NoteObject> parentNoteObj;

  NoteComponentsEnabler() { receivesUpdates_ = false; }
  void Awake() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

}  // namespace melodeck
