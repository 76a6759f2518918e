#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace melodeck {

class MeasureObject;

// Raised when the playing cursor moves while playing (`IsKeyboard` false) and after a keyboard
// measure step (true): the cursor and the drawn measure it stands in, for the zoom controller.
struct SheetPlayingPositionChangedEvent {
  engine::Ref<engine::Transform> PlayingCursor;
  engine::Ref<melodeck::MeasureObject> MeasureObject;
  bool IsKeyboard = false;
};

}  // namespace melodeck
