/*
 * Stands in for the engine's clock and input with values a test sets by hand. Most getters return
 * a public field as it is, while Advance moves the clock fields together. Keys and mouse buttons
 * share three sets, for held, just pressed and just released, and nothing here moves a key between
 * them or empties them, so the test does that itself between frames.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/input/IEngineService.h"

namespace testing_support {

// An IEngineService whose every answer is a public field, for tests.
class FakeEngineService : public engine::IEngineService {
 public:
  float realtime = 0, timeScaleValue = 1, smoothDelta = 0, maxDelta = 0.3333f, fixedDelta = 0.02f;
  float unscaledDelta = 0, fixedUnscaled = 0, unscaled = 0, fixed = 0, delta = 0, sinceLevelLoad = 0, now = 0;
  int rendered = 0, frames = 0, capture = 0;
  bool anyKeyHeld = false, anyKeyPressed = false;
  engine::Vector2 scroll;
  engine::Vector3 mouse;
  std::set<engine::KeyCode> held, down, up;
  std::vector<engine::Touch> touches;

  // Advances the clock by `seconds` and the frame counter by one.
  void Advance(float seconds) {
    // Scaled time follows timeScaleValue and the other clocks do not: with a scale of 0.5,
    // Advance(2) adds 1 to now and 2 to unscaled and realtime. The fixed-step clock, the rendered
    // frame count and the time since level load stay as they were.
    now += seconds * timeScaleValue;
    unscaled += seconds;
    realtime += seconds;
    delta = seconds * timeScaleValue;
    unscaledDelta = seconds;
    ++frames;
  }

  float realtimeSinceStartup() const override { return realtime; }
  int renderedFrameCount() const override { return rendered; }
  int frameCount() const override { return frames; }
  float timeScale() const override { return timeScaleValue; }
  float maximumParticleDeltaTime() const override { return 0.03f; }
  float smoothDeltaTime() const override { return smoothDelta; }
  float maximumDeltaTime() const override { return maxDelta; }
  int captureFramerate() const override { return capture; }
  float fixedDeltaTime() const override { return fixedDelta; }
  float unscaledDeltaTime() const override { return unscaledDelta; }
  float fixedUnscaledTime() const override { return fixedUnscaled; }
  float unscaledTime() const override { return unscaled; }
  float fixedTime() const override { return fixed; }
  float deltaTime() const override { return delta; }
  float timeSinceLevelLoad() const override { return sinceLevelLoad; }
  float time() const override { return now; }
  // Gives the same field as fixedDeltaTime, whatever the time scale.
  float fixedUnscaledDeltaTime() const override { return fixedDelta; }
  bool inFixedTimeStep() const override { return false; }
  // True through the flag or through any entry in held, mouse buttons included. The flag allows
  // for a key press that names no key.
  bool anyKey() const override { return anyKeyHeld || !held.empty(); }
  bool anyKeyDown() const override { return anyKeyPressed || !down.empty(); }
  int touchCount() const override { return static_cast<int>(touches.size()); }
  engine::Vector2 mouseScrollDelta() const override { return scroll; }
  engine::Vector3 mousePosition() const override { return mouse; }
  // Axes and named buttons are constant, whatever name is asked for.
  float GetAxis(std::string_view) const override { return 0; }
  float GetAxisRaw(std::string_view) const override { return 0; }
  bool GetButton(std::string_view) const override { return false; }
  bool GetButtonDown(std::string_view) const override { return false; }
  bool GetButtonUp(std::string_view) const override { return false; }
  bool GetKey(engine::KeyCode k) const override { return held.contains(k); }
  bool GetKeyDown(engine::KeyCode k) const override { return down.contains(k); }
  bool GetKeyUp(engine::KeyCode k) const override { return up.contains(k); }
  bool GetMouseButton(int b) const override { return held.contains(MouseKey(b)); }
  bool GetMouseButtonDown(int b) const override { return down.contains(MouseKey(b)); }
  bool GetMouseButtonUp(int b) const override { return up.contains(MouseKey(b)); }
  // A negative index turns into a huge one in the cast, so at() throws for it just as it does past
  // the end.
  engine::Touch GetTouch(int i) const override { return touches.at(static_cast<size_t>(i)); }

 private:
  // Button 1 is the key code right after Mouse0, so a test presses the first button by putting
  // Mouse0 into held and down.
  static engine::KeyCode MouseKey(int b) { return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Mouse0) + b); }
};

}  // namespace testing_support
