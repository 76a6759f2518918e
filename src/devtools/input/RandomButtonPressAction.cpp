/*
 * Finds the UI controls that a click would really reach and turns one of them into a simulated
 * mouse click. Walk asks GetRandomButtonInScreen for a control, which filters all selectables
 * through IsInvalid and IsCovered. The cover test and the click both take their point from
 * ScreenPointOf, so the point tested is the point clicked as long as the control stays where it
 * is.
 */
#include "devtools/input/RandomButtonPressAction.h"

#include <algorithm>
#include <memory>

#include "devtools/input/SimulatedCompoundActions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "functional/RandomSource.h"

namespace melodeck {

engine::Vector3 RandomButtonPressAction::ScreenPointOf(const engine::Selectable& control, const engine::Camera& uiCamera) {
  const engine::Vector3 world = control.transform().position();
  const auto* canvas = control.GetComponentInParent<engine::Canvas>();
  if (canvas != nullptr && canvas->rootCanvas()->renderMode == engine::RenderMode::ScreenSpaceOverlay) return world;
  return uiCamera.WorldToScreenPoint(world);
}

RandomButtonPressAction::RandomButtonPressAction(engine::Camera* uiCamera, Functional::RandomSource* random)
    : camera(uiCamera), random_(random) {}

bool RandomButtonPressAction::IsCovered(engine::Selectable& control, const engine::Camera& uiCamera) const {
  engine::EventSystem* events = engine::EventSystem::current();
  // Without an event system nothing can be hit, so the control counts as covered.
  if (events == nullptr) return true;
  const engine::Vector3 screen = ScreenPointOf(control, uiCamera);
  engine::PointerEventData pointer(events);
  pointer.position = {screen.x, screen.y};
  raycastResults_.clear();
  events->RaycastAll(pointer, raycastResults_);
  // Only a first hit on the control's own object counts as free; a hit on another object, even a
  // child of the control, makes it covered.
  return raycastResults_.empty() || raycastResults_.front().gameObject.get() != &control.gameObject();
}

bool RandomButtonPressAction::IsInvalid(engine::Selectable& control) const {
  if (!control.interactable() || !control.gameObject().activeSelf()) return true;
  // The order matters: the camera must be alive before it is dereferenced for the raycast.
  return !camera.alive() || IsCovered(control, *camera);
}

engine::Selectable* RandomButtonPressAction::GetRandomButtonInScreen() const {
  std::vector<engine::Selectable*> controls = engine::Selectable::allSelectables();
  // IsInvalid looks at the control's own active flag only; activeInHierarchy also drops controls
  // under an inactive parent.
  std::erase_if(controls, [this](engine::Selectable* c) { return !c->gameObject().activeInHierarchy() || IsInvalid(*c); });
  if (controls.empty()) return nullptr;
  Functional::RandomSource& random = random_ != nullptr ? *random_ : Functional::RandomSource::Shared();
  // Relies on Range leaving out its upper bound: three controls need an index from 0 to 2.
  return controls[static_cast<size_t>(random.Range(0, static_cast<int>(controls.size())))];
}

SimulatedActionWalk RandomButtonPressAction::Walk() const {
  // Shared state that outlives each call of the step function, so the control is picked once and
  // later steps continue the same click. The lambda also holds this, so the action must outlive
  // its walk.
  auto inner = std::make_shared<std::optional<SimulatedActionWalk>>();
  return SimulatedActionWalk([this, inner]() -> std::unique_ptr<ISimulatedAction> {
    if (!*inner) {
      engine::Selectable* control = GetRandomButtonInScreen();
      // Returning none ends the walk for good, so no later step tries to pick again.
      if (control == nullptr || !camera.alive()) return nullptr;
      const engine::Vector3 p = ScreenPointOf(*control, *camera);
      inner->emplace(MouseClickAtPosAction(0, {p.x, p.y}, 0).Walk());
    }
    return (*inner)->Next();
  });
}

}  // namespace melodeck
