#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;

// Draws the graphics of the root canvas on its object when a camera renders it (screen-space
// camera and world canvases): one renderer in the camera's draw list, sorted by the canvas's
// sorting layer and order. Masks clip the quads on the way.
class CanvasCameraRenderer : public Clonable<CanvasCameraRenderer, Renderer> {
 public:
  [[nodiscard]] Bounds localBounds() const override;
  [[nodiscard]] bool HasGeometry() const override;
  void Draw(RenderBatch& batch) const override;

 private:
  [[nodiscard]] Canvas* canvas() const;
  mutable UIMesh mesh_;
  mutable std::vector<RenderVertex> transformed_;
};

}  // namespace engine
