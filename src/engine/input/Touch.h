/*
 * Holds the record of one finger that SdlInput fills, Input stores and GetTouch returns by value.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class TouchType { Direct = 0, Indirect = 1, Stylus = 2 };

// The platform's record of one touch.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  // SdlInput sets this on landing only, so position - rawPosition is the whole drag.
  Vector2 rawPosition;
  Vector2 deltaPosition;
  float deltaTime = 0.0f;
  int tapCount = 0;
  TouchPhase phase = TouchPhase::Began;
  TouchType type = TouchType::Direct;
  float pressure = 0.0f;
  float maximumPossiblePressure = 1.0f;
  float radius = 0.0f;
  float radiusVariance = 0.0f;
  float altitudeAngle = 0.0f;
  float azimuthAngle = 0.0f;
};

}  // namespace engine
