#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RenderMode.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

// The root of a UI tree. A root canvas in screen space fills the screen (divided by its scale
// factor); each frame, before rendering, it places its rectangles, runs the layout and gives
// its graphics their depths (draw order), culling and inherited alpha.
class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Canvas(*this)); }

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The camera of a ScreenSpaceCamera canvas (and the event camera of a world canvas).
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;
  float referencePixelsPerUnit = 100.0f;
  bool overrideSorting = false;
  int sortingLayerID = 0;
  int sortingOrder = 0;

  [[nodiscard]] float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float value);

  [[nodiscard]] bool isRootCanvas() const;
  [[nodiscard]] Canvas* rootCanvas() const;
  // Sorting in force: this canvas's own when it is a root or overrides, else its root's.
  [[nodiscard]] int effectiveSortingOrder() const;
  [[nodiscard]] int effectiveSortingLayer() const;
  // The camera raycasts go through; null for an overlay canvas.
  [[nodiscard]] const Camera* eventCamera() const;
  [[nodiscard]] RectTransform& rectTransform() const;

  // Runs the frame's canvas pass for every root canvas now.
  static void ForceUpdateCanvases();
  // The enabled canvases, in the order they were enabled.
  [[nodiscard]] static std::vector<Canvas*> allCanvases();
  // The size of the screen in pixels: the window's, else the engine's configured size.
  [[nodiscard]] static Vector2 ScreenSize();

  // The graphics of this root canvas's tree in draw order, as of the last pass.
  [[nodiscard]] const std::vector<Ref<Graphic>>& drawOrder() const { return drawOrder_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The per-frame pass of a root canvas: size, layout, depths.
  void UpdateCanvas();

 protected:
  Canvas(const Canvas& other);

 private:
  void PlaceRoot();
  void AssignDepths();

  float scaleFactor_ = 1.0f;
  std::vector<Ref<Graphic>> drawOrder_;
};

}  // namespace engine
