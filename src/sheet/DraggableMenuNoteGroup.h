#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "sheet/DraggableMenuFigure.h"
#include "sheet/NoteObject.h"

namespace melodeck {

// A rhythm figure of the library: its note objects in time order, each with its own copy of the
// figure's note.
class DraggableMenuNoteGroup : public DraggableMenuFigure {
 public:
  std::vector<engine::Ref<NoteObject>> NoteObjects;
};

}  // namespace melodeck
