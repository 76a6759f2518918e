/*
 * Turns presses, touches and the wheel into camera movement. HandleDrag does the work and is meant
 * to run once per frame, since the glide and the recorded steps are counted per call. An accepted
 * press starts a wait routine, which raises a flag after enough travel; HandleDrag then follows
 * the pointer, and on release turns the mean of the last steps into a glide. Drag and glide
 * positions go through one bounds check, whose elastic correction also pulls a resting camera back
 * inside.
 */
#include <algorithm>
#include <cmath>

#include "editor/CameraBoundsManager.h"
#include "editor/SheetActions.h"
#include "editor/SheetZoomAndDrag.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "framework/input/InputContextComponent.h"
#include "framework/input/PointerInput.h"
#include "functional/CameraExtensions.h"
#include "sheet/ScoreObject.h"

namespace melodeck {

using engine::EngineService;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

namespace {

bool IsLiftedTouch(const engine::Touch& t) {
  return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}

bool ControlHeld() { return EngineService::GetKey(KeyCode::LeftControl) || EngineService::GetKey(KeyCode::RightControl); }

}  // namespace

bool SheetZoomAndDrag::AnyMouseButton(int n) {
  for (int b = 0; b < n; ++b) {
    if (EngineService::GetMouseButton(b)) return true;
  }
  return false;
}

bool SheetZoomAndDrag::AnyMouseButtonDown(int n) {
  for (int b = 0; b < n; ++b) {
    if (EngineService::GetMouseButtonDown(b)) return true;
  }
  return false;
}

bool SheetZoomAndDrag::AnyMouseButtonUp(int n) {
  for (int b = 0; b < n; ++b) {
    if (EngineService::GetMouseButtonUp(b)) return true;
  }
  return false;
}

// True when the button goes down while no other below n is held, so adding the right button to a
// held left one does not start a second drag.
bool SheetZoomAndDrag::GetMouseButtonDownExclusive(int button, int n) {
  if (!EngineService::GetMouseButtonDown(button)) return false;
  for (int b = 0; b < n; ++b) {
    if (b != button && EngineService::GetMouseButton(b)) return false;
  }
  return true;
}

// The lowest held button; 0 if none is held, so the drag wait then listens for the left button.
int SheetZoomAndDrag::GetMainPress(int n) {
  for (int b = 0; b < n; ++b) {
    if (EngineService::GetMouseButton(b)) return b;
  }
  return 0;
}

bool SheetZoomAndDrag::ShouldCancelDragWait(int mainPress) {
  if (PointerInput::InputMode() == InputMode::Touch) return PointerInput::Phase() == PointerPhase::Up;
  return EngineService::GetMouseButtonUp(mainPress);
}

Vector2 SheetZoomAndDrag::GetMacTrackpadScreenPosition() {
  engine::Debug::LogWarning("Should not be trying to access Mac Trackpad position while not in a MacOS device!");
  return {};
}

Vector2 SheetZoomAndDrag::GetPointerPosition(bool useMacTrackpad, bool useFingerId) const {
  if (useMacTrackpad) return GetMacTrackpadScreenPosition();
  if (useFingerId) {
    const int index = PointerInput::GetTouchIndexByFingerId(currentFingerId_);
    // A finger that has gone has a negative index, and the main pointer stands in.
    if (index >= 0) return EngineService::GetTouch(index).position;
  }
  return PointerInput::GetPointerPosition(0);
}

Vector3 SheetZoomAndDrag::WorldUnderScreenPoint(Vector2 screen) const { return sheetCamera->ScreenToWorldPoint({screen.x, screen.y, 0}); }

// Returns the correction to add to desired, not a corrected position.
Vector2 SheetZoomAndDrag::OffsetToStayInBounds(Vector2 desired, float xMargin) {
  return cameraBoundsManager->CalculateOffsetToStayInBounds({desired.x, desired.y, 0}, xMargin, 0);
}

// The camera sits in a rig that keeps it in front of the sheet; x and y are the same in both spaces.
void SheetZoomAndDrag::MoveCameraTo(Vector2 position) { sheetCamera->transform().set_localPosition({position.x, position.y, 0}); }

bool SheetZoomAndDrag::IsProcessingInput() const {
  return sheetActions.alive() && sheetActions->inputContext.alive() && sheetActions->inputContext->IsBeingProcessed();
}

bool SheetZoomAndDrag::IsSheetMoving() const {
  return isDraggingSheet_ || inertiaPercent_ > 0 || shouldCheckMovementToStayInBounds_;
}

// Tests the remaining glide, not a drag. After a release at 8 units per frame this stays false
// until inertiaPercent_ falls below 0.01.
bool SheetZoomAndDrag::IsSheetInteractable() const { return inertiaMove_.magnitude() * inertiaPercent_ < 0.08f; }

bool SheetZoomAndDrag::DidPressSheetWhileMoving() const {
  if (inertiaPercent_ <= 0) return false;
  const bool overUI = PointerInput::IsPointerOverUI(0);
  return !overUI && (EngineService::GetMouseButtonDown(0) || EngineService::GetMouseButtonDown(1) || EngineService::GetMouseButtonDown(2));
}

bool SheetZoomAndDrag::IsScrollingWithMouseWheel() const {
  return EngineService::GetAxis("Mouse ScrollWheel") != 0 && !isDraggingSheet_ && !PointerInput::IsPointerOverUI(0) && !ControlHeld();
}

// A left press or a single touch needs a valid sheet target; the right and middle buttons and two
// fingers landing in the same frame do not. A touch drag under way ignores further fingers here.
bool SheetZoomAndDrag::HasStartedPressingValidSheetDragTarget() const {
  const bool validTarget = sheetActions.alive() && sheetActions->IsPointerHittingAValidSheetDragTarget();
  if (PointerInput::InputMode() == InputMode::Touch) {
    if (isDraggingSheet_) return false;
    const int touches = EngineService::touchCount();
    if (PointerInput::Phase() == PointerPhase::Down && touches == 1 && validTarget && !PointerInput::IsPointerOverUI(0)) return true;
    return touches >= 2 && EngineService::GetTouch(0).phase == engine::TouchPhase::Began &&
           EngineService::GetTouch(1).phase == engine::TouchPhase::Began && !PointerInput::IsPointerOverUI(0) &&
           !PointerInput::IsPointerOverUI(1);
  }
  if (PointerInput::IsPointerOverUI(0)) return false;
  return (GetMouseButtonDownExclusive(0, 3) && validTarget) || GetMouseButtonDownExclusive(1, 3) || GetMouseButtonDownExclusive(2, 3);
}

engine::Routine SheetZoomAndDrag::WaitForEnoughMovementAndStartDrag() {
  currentFingerId_ = 0;
  const int mainPress = PointerInput::InputMode() == InputMode::Touch ? 0 : GetMainPress(3);
  const Vector2 start = PointerInput::GetPointerPosition(0);
  while (true) {
    if ((PointerInput::GetPointerPosition(0) - start).sqrMagnitude() >= static_cast<float>(distanceToStartDrag_)) {
      hasDragStarted_ = true;
      waitForEnoughMovementAndStartDrag_Routine_ = {};
      co_return;
    }
    co_yield nullptr;
    // Tested after the yield, a frame later than the press; a release before enough travel means
    // no drag starts.
    if (ShouldCancelDragWait(mainPress)) {
      waitForEnoughMovementAndStartDrag_Routine_ = {};
      co_return;
    }
  }
}

void SheetZoomAndDrag::HandleDrag() {
  // Runs before the moves below, so the bar shows a drag one call later.
  UpdateHorizontalSlider();
  engine::Transform& camera = sheetCamera->transform();
  const bool touch = PointerInput::InputMode() == InputMode::Touch;
  Vector2 desired;
  const bool processing = IsProcessingInput();
  if (processing) {
    if (DidPressSheetWhileMoving()) inertiaPercent_ = 0;
    if (IsScrollingWithMouseWheel()) {
      const Vector3 c = camera.position();
      const Vector2 target{c.x, c.y + EngineService::GetAxis("Mouse ScrollWheel") * mouseWheelStrength};
      // The wheel adds the whole correction at once, so it stops at the bounds without an elastic
      // overshoot.
      MoveCameraTo(target + OffsetToStayInBounds(target));
      ZoomOrDragWhilePlayingScore();
    }
    if (HasStartedPressingValidSheetDragTarget()) {
      if (waitForEnoughMovementAndStartDrag_Routine_.valid()) StopRoutine(waitForEnoughMovementAndStartDrag_Routine_);
      waitForEnoughMovementAndStartDrag_Routine_ = {};
      waitForEnoughMovementAndStartDrag_Routine_ = StartRoutine(WaitForEnoughMovementAndStartDrag());
    }
    if (hasDragStarted_) {
      hasDragStarted_ = false;
      if (touch) {
        // The flag is already cleared, so a drag whose fingers are gone is dropped.
        if (EngineService::touchCount() == 0) return;
        currentFingerId_ = EngineService::GetTouch(0).fingerId;
      }
      isDraggingSheet_ = true;
      // Taken after the waiting distance, so the sheet starts from rest instead of jumping by the
      // travel already made.
      startDragPosition_ = WorldUnderScreenPoint(PointerInput::GetPointerPosition(0));
      startDragCameraPosition_ = camera.position();
      inertiaPercent_ = 0;
      lastDragPositionDelta_ = {};
      ZoomOrDragWhilePlayingScore();
      lastPositionDeltas_.fill({});
      deltasWriteIndex_ = 0;
      // A focus tween still running would move the camera against the pointer.
      engine::Tweens::Kill(&camera);
    }
    if (isDraggingSheet_) {
      const Vector3 p = WorldUnderScreenPoint(GetPointerPosition(IsUsingMacTrackpad(), touch));
      const Vector3 moved = p - startDragPosition_;
      // Takes the camera's own shift out of the pointer's movement. Grabbed at 100 with the camera
      // at 0 and moved to 130, the camera goes to -30. If the pointer then rests, the point under
      // it is 100 again, so moved is 0; less the last shift of -30 that makes 30, and the camera
      // stays at -30.
      desired = Vector2{startDragCameraPosition_.x, startDragCameraPosition_.y} -
                (Vector2{moved.x, moved.y} - lastDragPositionDelta_);
    }
  } else {
    // Losing the input ends a drag without a glide; a glide already started runs on below.
    isDraggingSheet_ = false;
  }
  const Vector3 c3 = camera.position();
  const Vector2 c{c3.x, c3.y};
  if (inertiaPercent_ > 0) {
    inertiaPercent_ -= EngineService::deltaTime() / inertiaDuration;
    // At 0.015 s per frame and 1.5 s in all, each frame takes 0.01 off. The move is a step per
    // frame and is not scaled by time.
    desired = c + inertiaMove_ * inertiaSpeedCurve.Evaluate(1 - inertiaPercent_);
  }
  if (!isDraggingSheet_ && inertiaPercent_ <= 0) desired = c;

  const Vector2 off = OffsetToStayInBounds(desired);
  // About 0.001 units of overshoot are let pass, so tiny rounding differences do not count as
  // outside.
  const bool outside = off.sqrMagnitude() > 1.0000001e-6f;
  if (outside) {
    if (inertiaPercent_ > 0) {
      inertiaMove_ += off * (EngineService::deltaTime() * elasticStrengthOverInertia);
      // The glide loses what would turn it back.
      if ((inertiaMove_.x > 0) != (originalInertiaMove_.x > 0)) inertiaMove_.x = 0;
      if ((inertiaMove_.y > 0) != (originalInertiaMove_.y > 0)) inertiaMove_.y = 0;
    }
    const Vector2 half = CameraExtensions::GetViewHalfSizeInPixels(*sheetCamera);
    // Takes back a share of the overshoot set by the curve, each axis on its own. At a share below
    // 1 the sheet can be pulled past its edge and returns over several frames.
    desired.x += off.x * elasticCurve.Evaluate(std::abs(off.x) / (half.x * elasticViewSizeMultiplier));
    desired.y += off.y * elasticCurve.Evaluate(std::abs(off.y) / (half.y * elasticViewSizeMultiplier));
  }
  // The bounds call may have clamped the camera itself.
  const Vector3 now3 = camera.position();
  const Vector2 now{now3.x, now3.y};
  // The step made this frame, elastic part included; the release averages these.
  lastPositionDeltas_[static_cast<size_t>(deltasWriteIndex_)] = desired - now;
  deltasWriteIndex_ = (deltasWriteIndex_ + 1) % sizeForLastPositionDeltas;
  lastDragPositionDelta_ = desired - Vector2{startDragCameraPosition_.x, startDragCameraPosition_.y};
  if (!(desired == now)) {
    MoveCameraTo(desired);
  } else if (!outside) {
    shouldCheckMovementToStayInBounds_ = false;
  }

  if (!isDraggingSheet_ || !processing) return;
  if (touch) {
    const int tracked = PointerInput::GetTouchIndexByFingerId(currentFingerId_);
    if (tracked < 0 || IsLiftedTouch(EngineService::GetTouch(tracked))) {
      for (int i = 0; i < EngineService::touchCount(); ++i) {
        const engine::Touch t = EngineService::GetTouch(i);
        if (i == tracked || IsLiftedTouch(t)) continue;
        currentFingerId_ = t.fingerId;
        // lastDragPositionDelta_ still holds the camera's shift, so resetting this point alone
        // keeps the sheet still under the new finger.
        startDragPosition_ = WorldUnderScreenPoint(t.position);
        break;
      }
    }
  }
  if (AnyMouseButtonUp(3)) {
    Vector2 mean;
    for (const Vector2& d : lastPositionDeltas_) mean += d;
    mean = mean / static_cast<float>(sizeForLastPositionDeltas);
    inertiaMove_ = originalInertiaMove_ = mean;
    // A mean of (3, 1) has a squared length of exactly 10 and does not start a glide; (4, 0) with
    // 16 does.
    if (mean.sqrMagnitude() > minAvgSqrMovementForInertia) inertiaPercent_ = 1;
    shouldCheckMovementToStayInBounds_ = true;
    isDraggingSheet_ = false;
  }
}

}  // namespace melodeck
