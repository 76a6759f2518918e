/*
 * Defines the interface through which time and input are asked for, so that a caller works with
 * whichever implementation it is handed. EngineServiceRuntime implements it on the live Time and
 * Input classes. The queries are const and return by value, so a caller keeps a snapshot rather
 * than a view of changing state.
 */
#pragma once

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Every time value and raw input query of the app, in slot order. No state of its own.
class IEngineService {
 public:
  // Virtual so that deleting an implementation through an IEngineService pointer runs its own
  // destructor.
  virtual ~IEngineService() = default;

  // Declaration order sets the virtual table layout on common compilers, so adding or moving a
  // method calls for rebuilding the code that uses this header.
  [[nodiscard]] virtual float realtimeSinceStartup() const = 0;
  [[nodiscard]] virtual int renderedFrameCount() const = 0;
  [[nodiscard]] virtual int frameCount() const = 0;
  [[nodiscard]] virtual float timeScale() const = 0;
  [[nodiscard]] virtual float maximumParticleDeltaTime() const = 0;
  [[nodiscard]] virtual float smoothDeltaTime() const = 0;
  [[nodiscard]] virtual float maximumDeltaTime() const = 0;
  [[nodiscard]] virtual int captureFramerate() const = 0;
  [[nodiscard]] virtual float fixedDeltaTime() const = 0;
  [[nodiscard]] virtual float unscaledDeltaTime() const = 0;
  [[nodiscard]] virtual float fixedUnscaledTime() const = 0;
  [[nodiscard]] virtual float unscaledTime() const = 0;
  [[nodiscard]] virtual float fixedTime() const = 0;
  [[nodiscard]] virtual float deltaTime() const = 0;
  [[nodiscard]] virtual float timeSinceLevelLoad() const = 0;
  [[nodiscard]] virtual float time() const = 0;
  [[nodiscard]] virtual float fixedUnscaledDeltaTime() const = 0;
  [[nodiscard]] virtual bool inFixedTimeStep() const = 0;
  [[nodiscard]] virtual bool anyKey() const = 0;
  [[nodiscard]] virtual bool anyKeyDown() const = 0;
  [[nodiscard]] virtual int touchCount() const = 0;
  [[nodiscard]] virtual Vector2 mouseScrollDelta() const = 0;
  [[nodiscard]] virtual Vector3 mousePosition() const = 0;
  [[nodiscard]] virtual float GetAxis(std::string_view axisName) const = 0;
  [[nodiscard]] virtual float GetAxisRaw(std::string_view axisName) const = 0;
  [[nodiscard]] virtual bool GetButton(std::string_view buttonName) const = 0;
  [[nodiscard]] virtual bool GetButtonDown(std::string_view buttonName) const = 0;
  [[nodiscard]] virtual bool GetButtonUp(std::string_view buttonName) const = 0;
  [[nodiscard]] virtual bool GetKey(KeyCode key) const = 0;
  // Down reports the press edge and Up the release edge; in the runtime implementation both last
  // until the next Input::BeginFrame.
  [[nodiscard]] virtual bool GetKeyDown(KeyCode key) const = 0;
  [[nodiscard]] virtual bool GetKeyUp(KeyCode key) const = 0;
  [[nodiscard]] virtual bool GetMouseButton(int button) const = 0;
  [[nodiscard]] virtual bool GetMouseButtonDown(int button) const = 0;
  [[nodiscard]] virtual bool GetMouseButtonUp(int button) const = 0;
  // Check touchCount() first: the runtime implementation throws for an index outside it.
  [[nodiscard]] virtual Touch GetTouch(int index) const = 0;
};

}  // namespace engine
