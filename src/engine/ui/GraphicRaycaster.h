#pragma once

#include <vector>

#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;
class Graphic;

// Hits the graphics of the canvas on its object: every raycast-target graphic that is placed,
// not culled, whose rectangle holds the point and whose own test accepts it, deepest first.
class GraphicRaycaster : public BaseRaycaster {
 public:
  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<GraphicRaycaster>(*this); }

  bool ignoreReversedGraphics = true;

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
  [[nodiscard]] const Camera* eventCamera() const override;
  [[nodiscard]] int sortOrderPriority() const override;
  [[nodiscard]] int renderOrderPriority() const override;
  [[nodiscard]] Canvas* canvas() const;

  // The graphics of `canvas` under `screenPoint`, deepest first.
  [[nodiscard]] static std::vector<Graphic*> GraphicsUnder(const Canvas& canvas, Vector2 screenPoint, const Camera* camera);
  // The deepest of them; among equal depths the first registered. Null when none.
  [[nodiscard]] static Graphic* TopmostGraphicUnder(const Canvas& canvas, Vector2 screenPoint, const Camera* camera);
};

}  // namespace engine
