#pragma once

#include "framework/input/InputMode.h"

namespace melodeck {

// A set of input modes.
enum class InputModeFilter {
  None = 0,
  Touch = 1,
  Mouse = 2,
  TouchAndMouse = 3,
};

// Whether `mode` is in `filter`.
[[nodiscard]] constexpr bool IsEnabledIn(InputModeFilter filter, InputMode mode) {
  int flag = mode == InputMode::Touch ? static_cast<int>(InputModeFilter::Touch) : static_cast<int>(InputModeFilter::Mouse);
  return (static_cast<int>(filter) & flag) != 0;
}

}  // namespace melodeck
