#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace melodeck {

// Where the pointer (the first touch, else the mouse) is in the world of a UI rectangle's canvas.
class PointerWorld {
 public:
  // `camera` is the dialog's camera; overlay canvases place their rectangles in screen pixels
  // and need none.
  [[nodiscard]] static engine::Vector3 Position(const engine::RectTransform& inside, const engine::Camera* camera);
};

}  // namespace melodeck
