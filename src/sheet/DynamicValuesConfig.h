#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "sheet/SheetSkinType.h"
#include "sheet/SheetSkinner.h"

namespace melodeck {

// The running state of one layout pass: the parent of new objects, the pen (x of the next
// element, y of the current staff's middle line), the skin, the tilt switch and the skinner.
class DynamicValuesConfig {
 public:
  engine::Transform* Parent = nullptr;
  engine::Vector3 Position;
  SheetSkinType SkinType = SheetSkinType::Medium;
  bool DoTiltNotes = true;
  SheetSkinner Skinner;
};

}  // namespace melodeck
