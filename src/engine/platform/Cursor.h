#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Vector2.h"

namespace engine {

class Texture2D;

enum class CursorMode { Auto, ForceSoftware };

// The mouse pointer's image. A custom cursor is made from RGBA pixels (8 bits per channel,
// rows top first) with a hot spot in pixels from the top-left corner.
class Cursor {
 public:
  // Throws std::invalid_argument when `rgba` does not hold width x height x 4 bytes.
  static void SetCursor(int width, int height, std::span<const uint8_t> rgba, Vector2 hotspot,
                        CursorMode mode = CursorMode::Auto);
  // The same from a texture (its rows count from the bottom); a null texture resets the cursor.
  static void SetCursor(const Texture2D* texture, Vector2 hotspot, CursorMode mode = CursorMode::Auto);
  // Back to the platform's own cursor.
  static void ResetCursor();

  [[nodiscard]] static bool isCustom();
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  // The hot spot in use, inside the image.
  [[nodiscard]] static Vector2 hotspot();
};

}  // namespace engine
