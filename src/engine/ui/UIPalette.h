/*
 * Holds the shared control colours as compile-time constants, each channel a byte divided by 255.
 */
#pragma once

#include "engine/math/Color.h"

namespace engine {

// The colours of the app's controls.
struct UIPalette {
  static constexpr Color appBackground{0xF4 / 255.0f, 0xF5 / 255.0f, 0xF8 / 255.0f, 1};
  static constexpr Color surface{1, 1, 1, 1};
  static constexpr Color border{0xE3 / 255.0f, 0xE6 / 255.0f, 0xEC / 255.0f, 1};
  // The Text constructor spells out the same bytes for its default colour, so a change here does
  // not reach it.
  static constexpr Color text{0x1F / 255.0f, 0x24 / 255.0f, 0x30 / 255.0f, 1};
  static constexpr Color secondaryText{0x5F / 255.0f, 0x66 / 255.0f, 0x75 / 255.0f, 1};
  static constexpr Color primary{0x3A / 255.0f, 0x6F / 255.0f, 0xF7 / 255.0f, 1};
  static constexpr Color primaryPressed{0x2C / 255.0f, 0x58 / 255.0f, 0xC9 / 255.0f, 1};
  static constexpr Color danger{0xD6 / 255.0f, 0x45 / 255.0f, 0x45 / 255.0f, 1};
  // Black at 40 percent: with ordinary alpha blending, white beneath it shows as 0.6 grey.
  static constexpr Color overlay{0, 0, 0, 0.4f};
  // Tracks of switches, sliders and scrollbars.
  static constexpr Color track{0xC9 / 255.0f, 0xCE / 255.0f, 0xD8 / 255.0f, 1};
};

}  // namespace engine
