/*
 * Turns touches, or the left mouse button when there are none, into one phase per frame. DownStep,
 * PressedStep and UpStep share flags that let a press end silently after a long press or a second
 * finger. UpdateInputMode decides separately between touch and mouse. Phases advance by calls, so
 * UpdatePhase must run just once in a processed frame.
 */
#include "framework/input/PointerPhaseTracker.h"

#include <stdexcept>
#include <string>

#include "engine/input/EngineService.h"

namespace melodeck {

using engine::EngineService;
using engine::TouchPhase;

void PointerPhaseTracker::UpdatePhase(float dragThreshold) {
  const int touches = EngineService::touchCount();
  // A second finger spoils the press: with both flags set, the finger that remains reads None
  // while held and None on release, until a new DownStep clears them.
  if (touches > 1) {
    ignoreLongPress = true;
    ignoreUp = true;
    state_.Phase = PointerPhase::None;
    return;
  }
  if (touches == 1) {
    engine::Touch t = EngineService::GetTouch(0);
    switch (t.phase) {
      case TouchPhase::Began: state_.Phase = DownStep(t.position); return;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: state_.Phase = PressedStep(t.position, dragThreshold); return;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: state_.Phase = UpStep(); return;
    }
    throw std::invalid_argument("Unknown TouchPhase " + std::to_string(static_cast<int>(t.phase)));
  }
  engine::Vector2 mouse = EngineService::mousePosition();
  // Without a touch or a held button, UpStep runs once and sets didUp, so later idle frames read
  // None. Since didUp starts as true, no Up appears before the first press.
  if (EngineService::GetMouseButtonDown(0)) state_.Phase = DownStep(mouse);
  else if (EngineService::GetMouseButton(0)) state_.Phase = PressedStep(mouse, dragThreshold);
  else state_.Phase = didUp ? PointerPhase::None : UpStep();
}

PointerPhase PointerPhaseTracker::DownStep(engine::Vector2 position) {
  didUp = false;
  ignoreLongPress = false;
  ignoreUp = false;
  state_.HasMoved = false;
  lastPointerDownPosition = position;
  lastPointerDownTime = EngineService::time();
  return PointerPhase::Down;
}

PointerPhase PointerPhaseTracker::PressedStep(engine::Vector2 position, float dragThreshold) {
  if (ignoreLongPress) return PointerPhase::None;
  // HasMoved stays set until the next DownStep, so moving back to the start does not allow a long
  // press again. With a threshold of 10, an offset of (6, 8) gives 100 and does not count yet; (6,
  // 9) gives 117 and does.
  if (!state_.HasMoved && (position - lastPointerDownPosition).sqrMagnitude() > dragThreshold * dragThreshold) state_.HasMoved = true;
  if (state_.HasMoved) return PointerPhase::Pressed;
  // Pressed at 2.0 s, a still pointer reads Pressed at 2.4 and Long at 2.5. The flags then make
  // the remaining frames and the release read None.
  if (EngineService::time() - lastPointerDownTime >= LongPressDelay) {
    ignoreLongPress = true;
    ignoreUp = true;
    return PointerPhase::Long;
  }
  return PointerPhase::Pressed;
}

PointerPhase PointerPhaseTracker::UpStep() {
  didUp = true;
  if (ignoreUp) {
    ignoreUp = false;
    return PointerPhase::None;
  }
  ignoreLongPress = false;
  return PointerPhase::Up;
}

void PointerPhaseTracker::UpdateInputMode() {
  const int touches = EngineService::touchCount();
  if (state_.Mode == InputMode::Touch) {
    if (touches > 0) {
      isTouching = true;
      return;
    }
    if (isTouching) {
      // On touch devices the reported mouse position follows the last touch.
      lastMousePosition = EngineService::mousePosition();
      isTouching = false;
      return;
    }
    engine::Vector3 mouse = EngineService::mousePosition();
    // Measured from the position stored when the last touch ended, not from the previous frame, so
    // slow movement adds up. The limit is a squared length: 1e-10 means a distance of 0.00001.
    bool moved = (mouse - lastMousePosition).sqrMagnitude() >= 1e-10f;
    bool clicked = EngineService::GetMouseButtonDown(0) || EngineService::GetMouseButtonDown(1) || EngineService::GetMouseButtonDown(2);
    engine::Vector2 scroll = EngineService::mouseScrollDelta();
    if (moved || clicked || scroll.x != 0.0f || scroll.y != 0.0f) state_.Mode = InputMode::Mouse;
    return;
  }
  if (touches > 0) {
    state_.Mode = InputMode::Touch;
    isTouching = true;
  }
}

void PointerPhaseTracker::SkipFrame() {
  switch (state_.Phase) {
    case PointerPhase::Down: state_.Phase = PointerPhase::Pressed; break;
    case PointerPhase::Up:
    case PointerPhase::Long:
    case PointerPhase::Cancel: state_.Phase = PointerPhase::None; break;
    case PointerPhase::None:
    case PointerPhase::Pressed: break;
  }
}

}  // namespace melodeck
