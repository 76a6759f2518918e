#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class PointerEventData;

// A component that finds what lies under a pointer for the event system. Enabled raycasters
// are registered; the event system asks every one and sorts the hits.
class BaseRaycaster : public Component {
 public:
  BaseRaycaster() { receivesUpdates_ = false; }
  // Appends the hits under the pointer of `eventData`.
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
  [[nodiscard]] virtual const Camera* eventCamera() const = 0;
  // Raycasters that do not draw over everything come last (overlay canvases return their order).
  [[nodiscard]] virtual int sortOrderPriority() const { return std::numeric_limits<int>::min(); }
  [[nodiscard]] virtual int renderOrderPriority() const { return std::numeric_limits<int>::min(); }
  // Depth of the event camera, for ordering hits of different raycasters; 0 without a camera.
  [[nodiscard]] virtual float eventCameraDepth() const { return 0.0f; }

  void OnEnable() override;
  void OnDisable() override;

  [[nodiscard]] static std::vector<BaseRaycaster*> GetRaycasters();
};

}  // namespace engine
