#pragma once

#include <memory>

#include "editing/components/PointerCursorType.h"
#include "engine/math/Vector2.h"

namespace engine {
class Texture2D;
}

namespace melodeck {

// One pointer picture: its type, its texture and the hot spot in texture pixels from the top left.
struct MouseCursorTexture {
  PointerCursorType Type = PointerCursorType::Normal;
  std::shared_ptr<engine::Texture2D> Texture;
  engine::Vector2 Hotspot;
};

}  // namespace melodeck
