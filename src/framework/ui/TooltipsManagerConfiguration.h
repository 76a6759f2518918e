/*
 * Constants for placing a tooltip relative to the pointer and timing its animations; hiding takes
 * half as long as showing.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace melodeck {

// Placement and timing of tooltips.
struct TooltipsManagerConfiguration {
  static inline const engine::Vector2 TooltipPivotForMouse{0.0f, 0.0f};
  static inline const engine::Vector2 TooltipPivotForTouch{0.5f, 0.0f};
  // Added to the panel's anchored position, so measured in canvas units.
  static inline const engine::Vector2 TooltipOffsetForTouch{0.0f, 70.0f};
  static constexpr float TooltipForwardAnimationDuration = 0.25f;
  static constexpr float TooltipBackwardAnimationDuration = 0.125f;
};

}  // namespace melodeck
