#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"

namespace melodeck {

// A UI hit test for a camera canvas that reports only the top-most graphic under the pointer
// and remembers it in LastRaycastResult.
class CustomGraphicRaycaster : public engine::BaseRaycaster {
 public:
  void Awake() override;
  // Appends at most one result. Throws engine::MissingReferenceException when the canvas has no
  // camera.
  void Raycast(const engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList) override;
  // The canvas's world camera.
  [[nodiscard]] const engine::Camera* eventCamera() const override;

  std::optional<engine::RaycastResult> LastRaycastResult;
  engine::Ref<engine::Canvas> canvas;
};

}  // namespace melodeck
