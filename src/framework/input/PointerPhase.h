#pragma once

namespace melodeck {

// The primary pointer's phase in the current frame. Cancel is defined but never reported.
enum class PointerPhase {
  None = 0,
  Down = 1,
  Pressed = 2,
  Up = 3,
  Long = 4,
  Cancel = 5,
};

}  // namespace melodeck
