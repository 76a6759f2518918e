/*
 * Drives UI navigation and mouse events from EngineService, so the frame it reports decides what
 * the UI receives. UpdateModule samples the mouse, ShouldActivateModule compares the last two
 * samples to notice motion, and ActivateModule makes both samples equal again. Process then sends
 * the update, move and submit events in turn, each only if the one before was not used, and
 * handles the mouse last.
 */
#include "devtools/simulation/SimulatedStandaloneInputModule.h"

#include <stdexcept>

#include "engine/input/EngineService.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace melodeck {

namespace {

// The live facade refuses names it does not know; a simulated frame answers false or 0 for them.
bool ButtonDown(const std::string& name) {
  // Only std::invalid_argument is caught; another exception still reaches the caller.
  try {
    return engine::EngineService::GetButtonDown(name);
  } catch (const std::invalid_argument&) {
    return false;
  }
}

float AxisRaw(const std::string& name) {
  try {
    return engine::EngineService::GetAxisRaw(name);
  } catch (const std::invalid_argument&) {
    return 0.0f;
  }
}

engine::Vector2 MousePosition() {
  const engine::Vector3 mouse = engine::EngineService::mousePosition();
  return {mouse.x, mouse.y};
}

}  // namespace

std::unique_ptr<engine::Component> SimulatedStandaloneInputModule::Clone() const {
  auto copy = std::make_unique<SimulatedStandaloneInputModule>();
  CopySettingsTo(*copy);
  copy->allowActivationOnMobileDevice = allowActivationOnMobileDevice;
  return copy;
}

void SimulatedStandaloneInputModule::UpdateModule() {
  // The old sample must be saved before the new one is read, or the two would match and mouse
  // motion would never activate the module.
  lastMousePosition_ = mousePosition_;
  mousePosition_ = MousePosition();
}

bool SimulatedStandaloneInputModule::IsModuleSupported() const {
  return allowActivationOnMobileDevice || engine::Input::mousePresent();
}

bool SimulatedStandaloneInputModule::ShouldActivateModule() const {
  // Names BaseInputModule outright, so an override in a class between is not run.
  if (!engine::BaseInputModule::ShouldActivateModule()) return false;
  return ButtonDown(submitButton) || ButtonDown(cancelButton) || !engine::Mathf::Approximately(AxisRaw(horizontalAxis), 0) ||
         !engine::Mathf::Approximately(AxisRaw(verticalAxis), 0) ||
         (mousePosition_ - lastMousePosition_).sqrMagnitude() > 0 || engine::EngineService::GetMouseButtonDown(0);
}

void SimulatedStandaloneInputModule::ActivateModule() {
  mousePosition_ = MousePosition();
  lastMousePosition_ = mousePosition_;
  engine::EventSystem* events = eventSystem();
  if (events == nullptr) return;
  engine::GameObject* toSelect = events->currentSelectedGameObject();
  // An existing selection is kept; firstSelectedGameObject is only the fallback, and may itself be
  // null.
  if (toSelect == nullptr) toSelect = events->firstSelectedGameObject.get();
  events->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void SimulatedStandaloneInputModule::DeactivateModule() {
  inputPointerEvent_ = nullptr;
  ClearSelection();
}

void SimulatedStandaloneInputModule::Process() {
  engine::EventSystem* events = eventSystem();
  if (events == nullptr) return;
  bool usedEvent = SendUpdateEventToSelectedObject();
  if (events->sendNavigationEvents) {
    if (!usedEvent) usedEvent |= SendMoveEvent();
    if (!usedEvent) SendSubmitEventToSelectedObject();
  }
  if (MouseChangedThisFrame()) ProcessMouseEvent();
}

bool SimulatedStandaloneInputModule::SendMoveEvent() {
  const float time = engine::EngineService::unscaledTime();
  const bool fresh = ButtonDown(horizontalAxis) || ButtonDown(verticalAxis);
  // A fresh press skips the time gate; a held input must wait until nextAction_ has passed.
  if (!fresh && time <= nextAction_) return false;
  const engine::Vector2 movement = GetRawMoveVector();
  engine::AxisEventData& axis = GetAxisEventData(movement.x, movement.y, 0.6f);
  if (!engine::Mathf::Approximately(axis.moveVector.x, 0) || !engine::Mathf::Approximately(axis.moveVector.y, 0)) {
    if (engine::GameObject* selected = eventSystem()->currentSelectedGameObject()) {
      engine::ExecuteEvents::Execute(selected, axis, engine::ExecuteEvents::Move);
    }
  }
  // The gate moves on even when the axes are at rest or nothing is selected. With 10 actions per
  // second, a call at 2.0 holds back repeats until after 2.1.
  nextAction_ = time + 1.0f / inputActionsPerSecond;
  return axis.used();
}

bool SimulatedStandaloneInputModule::MouseChangedThisFrame() const {
  for (int button = 0; button < 3; ++button) {
    if (engine::EngineService::GetMouseButtonDown(button) || engine::EngineService::GetMouseButtonUp(button)) return true;
  }
  if (engine::EngineService::mouseScrollDelta().sqrMagnitude() > 0) return true;
  const engine::PointerEventData* left = GetLastPointerEventData(kMouseLeftId);
  // Compares with the position in the left button's record, not with lastMousePosition_. While no
  // record exists the answer is true.
  return left == nullptr || (MousePosition() - left->position).sqrMagnitude() > 0;
}

}  // namespace melodeck
