#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"

namespace melodeck {

// Raised when the cursor moved with a report asked for: the cursor object and the world
// rectangle around everything highlighted, for the sheet's zoom controller to bring into view.
struct CursorPositionChangedEvent {
  engine::Ref<engine::Transform> Cursor;
  engine::Rect SelectionRect;
  // The change came from the keyboard.
  bool IsKeyboard = false;
};

}  // namespace melodeck
