#pragma once

#include <cstdint>
#include <string_view>

namespace melodeck {

// The state of one key, logical button or mouse button in a recorded frame.
enum class PressedState : int32_t {
  None = 0,
  // Went down in this frame.
  Down = 1,
  // Went up in this frame.
  Up = 2,
  // Held, after the frame it went down.
  Pressed = 3,
};

[[nodiscard]] constexpr std::string_view EnumName(PressedState state) {
  switch (state) {
    case PressedState::None: return "None";
    case PressedState::Down: return "Down";
    case PressedState::Up: return "Up";
    case PressedState::Pressed: return "Pressed";
  }
  return "Unknown";
}

}  // namespace melodeck
