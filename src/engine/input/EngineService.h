/*
 * Gives static access to one replaceable IEngineService, which answers both the time and the input
 * reads. Each read goes through Impl, which creates the default when Implementation is empty, and
 * no value is cached here. The nested WaitForSeconds reads its clock the same way, so routine
 * waits follow a replaced implementation as well.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/YieldInstruction.h"
#include "engine/input/IEngineService.h"

namespace engine {

// The static facade through which all time and input is read. Each member forwards to
// `Implementation`, created as an EngineServiceRuntime on first use; assigning another
// implementation (a fake, a reproducer of recorded input) takes effect for every later read.
class EngineService {
 public:
  // Owns the service: assigning another one destroys the previous object, so a reference kept from
  // Impl() must not outlive the assignment. Resetting it to null makes the next read create the
  // default again.
  static inline std::unique_ptr<IEngineService> Implementation;

  // A routine wait on the facade's scaled clock: keeps waiting while time - startTime < duration.
  class WaitForSeconds : public YieldInstruction {
   public:
    // Records the start time at construction, not when the routine yields it, so a wait built
    // early has already used up part of its duration.
    explicit WaitForSeconds(float duration);
    // Subtracts Time::Tolerance from the duration: a 1 s wait ends once 0.9999 s have passed, and
    // a wait of 0 is over at the first poll.
    [[nodiscard]] bool keepWaiting() override;
    // Read again at each poll, so changing it during the wait moves the end.
    float duration;
    float startTime;
  };
  // Shorthand for a shared WaitForSeconds to yield from a routine.
  [[nodiscard]] static std::shared_ptr<WaitForSeconds> Wait(float duration) {
    // The result is yielded as an instruction and polled, unlike the plain engine::WaitForSeconds,
    // which YieldValue stores as a number of seconds.
    return std::make_shared<WaitForSeconds>(duration);
  }

  [[nodiscard]] static IEngineService& Impl();

  [[nodiscard]] static float realtimeSinceStartup() { return Impl().realtimeSinceStartup(); }
  [[nodiscard]] static int renderedFrameCount() { return Impl().renderedFrameCount(); }
  [[nodiscard]] static int frameCount() { return Impl().frameCount(); }
  [[nodiscard]] static float timeScale() { return Impl().timeScale(); }
  [[nodiscard]] static float maximumParticleDeltaTime() { return Impl().maximumParticleDeltaTime(); }
  [[nodiscard]] static float smoothDeltaTime() { return Impl().smoothDeltaTime(); }
  [[nodiscard]] static float maximumDeltaTime() { return Impl().maximumDeltaTime(); }
  [[nodiscard]] static int captureFramerate() { return Impl().captureFramerate(); }
  [[nodiscard]] static float fixedDeltaTime() { return Impl().fixedDeltaTime(); }
  [[nodiscard]] static float unscaledDeltaTime() { return Impl().unscaledDeltaTime(); }
  [[nodiscard]] static float fixedUnscaledTime() { return Impl().fixedUnscaledTime(); }
  [[nodiscard]] static float unscaledTime() { return Impl().unscaledTime(); }
  [[nodiscard]] static float fixedTime() { return Impl().fixedTime(); }
  [[nodiscard]] static float deltaTime() { return Impl().deltaTime(); }
  [[nodiscard]] static float timeSinceLevelLoad() { return Impl().timeSinceLevelLoad(); }
  [[nodiscard]] static float time() { return Impl().time(); }
  [[nodiscard]] static float fixedUnscaledDeltaTime() { return Impl().fixedUnscaledDeltaTime(); }
  [[nodiscard]] static bool inFixedTimeStep() { return Impl().inFixedTimeStep(); }
  // Input shares the service with the clock, so a fake has to answer both.
  [[nodiscard]] static bool anyKey() { return Impl().anyKey(); }
  [[nodiscard]] static bool anyKeyDown() { return Impl().anyKeyDown(); }
  [[nodiscard]] static int touchCount() { return Impl().touchCount(); }
  [[nodiscard]] static Vector2 mouseScrollDelta() { return Impl().mouseScrollDelta(); }
  [[nodiscard]] static Vector3 mousePosition() { return Impl().mousePosition(); }
  [[nodiscard]] static float GetAxis(std::string_view n) { return Impl().GetAxis(n); }
  [[nodiscard]] static float GetAxisRaw(std::string_view n) { return Impl().GetAxisRaw(n); }
  [[nodiscard]] static bool GetButton(std::string_view n) { return Impl().GetButton(n); }
  [[nodiscard]] static bool GetButtonDown(std::string_view n) { return Impl().GetButtonDown(n); }
  [[nodiscard]] static bool GetButtonUp(std::string_view n) { return Impl().GetButtonUp(n); }
  [[nodiscard]] static bool GetKey(KeyCode k) { return Impl().GetKey(k); }
  [[nodiscard]] static bool GetKeyDown(KeyCode k) { return Impl().GetKeyDown(k); }
  [[nodiscard]] static bool GetKeyUp(KeyCode k) { return Impl().GetKeyUp(k); }
  [[nodiscard]] static bool GetMouseButton(int b) { return Impl().GetMouseButton(b); }
  [[nodiscard]] static bool GetMouseButtonDown(int b) { return Impl().GetMouseButtonDown(b); }
  [[nodiscard]] static bool GetMouseButtonUp(int b) { return Impl().GetMouseButtonUp(b); }
  [[nodiscard]] static Touch GetTouch(int i) { return Impl().GetTouch(i); }
};

// Asks the platform to quit the application.
class EngineUtils {
 public:
  // Calls Application::Quit directly, so replacing Implementation does not intercept it.
  static void ExitApplication();
};

}  // namespace engine
