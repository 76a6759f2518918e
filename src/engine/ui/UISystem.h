#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class Graphic;

// The UI's part of the frame, one per engine: the canvas pass of every root canvas in the
// layout step, and the drawing of overlay canvases over everything the cameras drew (in
// sorting order) in the render step.
class UISystem : public EngineModule {
 public:
  explicit UISystem(Engine& engine);
  ~UISystem() override;

  // The running engine's UI system, made on first use.
  static UISystem& Get();

  // The canvas pass for every enabled root canvas.
  void UpdateCanvases();
  // Draws the overlay canvases into the screen.
  void DrawOverlays();
  // Draws the graphics of one root canvas with `worldToTarget` (world units to target pixels).
  void DrawCanvas(const Canvas& canvas, const Matrix4x4& worldToTarget, RectInt targetClip);

  // Triangles drawn by the last DrawOverlays, for tests.
  [[nodiscard]] int lastDrawnGraphics() const { return lastDrawn_; }

 private:
  Engine& engine_;
  int layoutHook_ = 0;
  int renderHook_ = 0;
  UIMesh mesh_;
  std::vector<RenderVertex> vertices_;
  std::vector<RenderVertex> transformed_;
  std::vector<int> indices_;
  int lastDrawn_ = 0;
};

}  // namespace engine
