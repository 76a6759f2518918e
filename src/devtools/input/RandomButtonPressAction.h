#pragma once

#include <vector>

#include "devtools/input/SimulatedActionWalk.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RaycastResult.h"

namespace engine {
class Selectable;
}

namespace melodeck {

namespace Functional {
class RandomSource;
}

// Clicks one random UI control that is interactable, active and not covered by another UI object
// (a move there, a press of button 0 and its release), or does nothing when none is free. The
// control is chosen when the walk takes its first step.
class RandomButtonPressAction final : public ISimulatedCompoundAction {
 public:
  explicit RandomButtonPressAction(engine::Camera* uiCamera, Functional::RandomSource* random = nullptr);

  [[nodiscard]] SimulatedActionWalk Walk() const override;

  [[nodiscard]] engine::Selectable* GetRandomButtonInScreen() const;
  [[nodiscard]] bool IsInvalid(engine::Selectable& control) const;
  [[nodiscard]] bool IsCovered(engine::Selectable& control, const engine::Camera& uiCamera) const;
  // Where the control lies on the screen: an overlay canvas (a dialog's) lies in screen pixels,
  // any other is seen through the UI camera.
  [[nodiscard]] static engine::Vector3 ScreenPointOf(const engine::Selectable& control, const engine::Camera& uiCamera);

  engine::Ref<engine::Camera> camera;

 private:
  mutable std::vector<engine::RaycastResult> raycastResults_;
  Functional::RandomSource* random_;
};

}  // namespace melodeck
