#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/input/PointerFrameState.h"

namespace melodeck {

// Computes the primary pointer's phase and the input mode once per frame from EngineService.
// A press reads Down for one frame, then Pressed; held still for LongPressDelay it reads Long
// for one frame and None until and including its release; otherwise its release reads Up.
class PointerPhaseTracker {
 public:
  static constexpr float LongPressDelay = 0.5f;

  explicit PointerPhaseTracker(PointerFrameState& state) : state_(state) {}

  // The phase of this frame; `dragThreshold` in pixels. Throws std::invalid_argument for a
  // touch phase outside the platform's values.
  void UpdatePhase(float dragThreshold);
  void UpdateInputMode();
  // A frame without processing (the window has no focus): phases that last one frame do not
  // repeat; a press goes on as Pressed.
  void SkipFrame();

  engine::Vector2 lastPointerDownPosition;
  float lastPointerDownTime = 0.0f;
  bool didUp = true;
  bool ignoreLongPress = false;
  bool ignoreUp = false;
  engine::Vector3 lastMousePosition;
  bool isTouching = false;

 private:
  PointerPhase DownStep(engine::Vector2 position);
  PointerPhase PressedStep(engine::Vector2 position, float dragThreshold);
  PointerPhase UpStep();

  PointerFrameState& state_;
};

}  // namespace melodeck
