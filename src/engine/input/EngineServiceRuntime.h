/*
 * Declares the live implementation of IEngineService, whose overrides forward to the static Time
 * and Input classes. It holds no data, so one instance answers exactly like another, and creating
 * or destroying one leaves the clock and input untouched. What a caller gets depends on how far
 * Time and Input have advanced at the moment of the call.
 */
#pragma once

#include "engine/input/IEngineService.h"

namespace engine {

// Answers every query from the live engine clock and input of the current frame.
class EngineServiceRuntime final : public IEngineService {
 public:
  // The override keyword makes the build fail if a signature drifts from IEngineService, so change
  // both headers together.
  [[nodiscard]] float realtimeSinceStartup() const override;
  [[nodiscard]] int renderedFrameCount() const override;
  [[nodiscard]] int frameCount() const override;
  [[nodiscard]] float timeScale() const override;
  [[nodiscard]] float maximumParticleDeltaTime() const override;
  [[nodiscard]] float smoothDeltaTime() const override;
  [[nodiscard]] float maximumDeltaTime() const override;
  [[nodiscard]] int captureFramerate() const override;
  [[nodiscard]] float fixedDeltaTime() const override;
  [[nodiscard]] float unscaledDeltaTime() const override;
  [[nodiscard]] float fixedUnscaledTime() const override;
  [[nodiscard]] float unscaledTime() const override;
  [[nodiscard]] float fixedTime() const override;
  [[nodiscard]] float deltaTime() const override;
  [[nodiscard]] float timeSinceLevelLoad() const override;
  [[nodiscard]] float time() const override;
  [[nodiscard]] float fixedUnscaledDeltaTime() const override;
  [[nodiscard]] bool inFixedTimeStep() const override;
  [[nodiscard]] bool anyKey() const override;
  [[nodiscard]] bool anyKeyDown() const override;
  [[nodiscard]] int touchCount() const override;
  [[nodiscard]] Vector2 mouseScrollDelta() const override;
  [[nodiscard]] Vector3 mousePosition() const override;
  // The name is matched exactly and used only during the call; one that is not in Input's axis
  // table throws std::invalid_argument.
  [[nodiscard]] float GetAxis(std::string_view axisName) const override;
  [[nodiscard]] float GetAxisRaw(std::string_view axisName) const override;
  [[nodiscard]] bool GetButton(std::string_view buttonName) const override;
  [[nodiscard]] bool GetButtonDown(std::string_view buttonName) const override;
  [[nodiscard]] bool GetButtonUp(std::string_view buttonName) const override;
  [[nodiscard]] bool GetKey(KeyCode key) const override;
  [[nodiscard]] bool GetKeyDown(KeyCode key) const override;
  [[nodiscard]] bool GetKeyUp(KeyCode key) const override;
  // Valid buttons are 0 to 6, with 0 left, 1 right and 2 middle as SdlInput numbers them.
  [[nodiscard]] bool GetMouseButton(int button) const override;
  [[nodiscard]] bool GetMouseButtonDown(int button) const override;
  [[nodiscard]] bool GetMouseButtonUp(int button) const override;
  [[nodiscard]] Touch GetTouch(int index) const override;
};

}  // namespace engine
