#pragma once

namespace melodeck {

// The state of a key or button in an input context's frame.
enum class KeyState {
  None = 0,  // not held
  Down = 1,  // went down this frame
  Up = 2,    // went up this frame
  Stay = 3,  // is held
};

[[nodiscard]] const char* KeyStateName(KeyState state);

}  // namespace melodeck
