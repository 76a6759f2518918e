#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/MoveDirection.h"

namespace engine {

// A navigation event: the raw move vector and the direction it was read as.
class AxisEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;
  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
