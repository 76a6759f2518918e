#pragma once

#include <cstdint>

#include "engine/input/KeyCode.h"

namespace engine {

class Window;

// Drains SDL's event queue into Input, once per frame; window events go to Application.
class SdlInput {
 public:
  static void Gather(Window* window, float unscaledDeltaTime);
  [[nodiscard]] static KeyCode FromSdl(int32_t sdlKey);
};

}  // namespace engine
