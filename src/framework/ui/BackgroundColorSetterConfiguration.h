#pragma once

#include "engine/math/Color.h"

namespace melodeck {

struct BackgroundColorSetterConfiguration {
  // Black at 0.78 opacity.
  static constexpr engine::Color DefaultColor{0.0f, 0.0f, 0.0f, 200.0f / 255.0f};
};

}  // namespace melodeck
