#pragma once

#include "engine/math/Color.h"

namespace engine {

// The tints of a selectable in each of its states, and how long a change fades.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;

  [[nodiscard]] static ColorBlock defaultColorBlock() { return {}; }
};

}  // namespace engine
