#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/VisibilityHandler.h"

namespace melodeck {

class NoteObject;

// On a note's head: tells the note when the head comes into view or leaves it.
class NoteVisibilityWatcher : public engine::Component, public engine::VisibilityHandler {
 public:
  engine::Ref<NoteObject> note;

  NoteVisibilityWatcher() { receivesUpdates_ = false; }
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

}  // namespace melodeck
