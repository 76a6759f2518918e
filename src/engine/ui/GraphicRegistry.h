#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Graphic;

// The enabled graphics of each canvas, in the order they registered.
class GraphicRegistry {
 public:
  static void RegisterGraphicForCanvas(const Canvas* canvas, Graphic* graphic);
  static void UnregisterGraphicForCanvas(const Canvas* canvas, Graphic* graphic);
  [[nodiscard]] static const std::vector<Ref<Graphic>>& GetGraphicsForCanvas(const Canvas* canvas);
  static void RemoveCanvas(const Canvas* canvas);
};

}  // namespace engine
