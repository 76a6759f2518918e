/*
 * Zooms the sheet's camera and matches the sheet's skin and note animation to the zoom level. The
 * slider, mouse wheel, pinch, double click and zoom buttons all end in CallChangeZoomRoutine,
 * which keeps a single ChangeZoom routine running. That routine moves zoom_ frame by frame and
 * after each step updates the slider, camera, underlay scale and skin. Start sets the limits from
 * the staff count before the slider uses them, and Update polls the input for zoom ahead of that
 * for dragging.
 */
#include "editor/SheetZoomAndDrag.h"

#include <algorithm>
#include <cmath>

#include "editor/SheetActions.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "framework/EventListenersPack.h"
#include "framework/Events.h"
#include "framework/NewSheetCreatedEvent.h"
#include "framework/input/PointerInput.h"
#include "framework/screen/ScreenManager.h"
#include "player/events/SheetPlayerPauseEvent.h"
#include "player/events/SheetPlayerPlayEvent.h"
#include "player/events/SheetPlayerStopEvent.h"
#include "player/events/SheetPlayingPositionChangedEvent.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/ScoreObject.h"
#include "sheet/SheetSprites.h"
#include "sheet/selections/CursorPositionChangedEvent.h"

namespace melodeck {

using engine::EngineService;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

SheetZoomAndDrag::SheetZoomAndDrag()
    // Pull a quarter of an offset back per frame near the edge, all of it far out.
    : elasticCurve(engine::AnimationCurve({{0, 0.1f, 0, 0.6f}, {1, 0.5f, 0.3f, 0}, {3, 1, 0, 0}})),
      // Full speed at the release, falling smoothly to rest.
      inertiaSpeedCurve(engine::AnimationCurve({{0, 1, 0, -1.2f}, {1, 0, 0, 0}})) {}

void SheetZoomAndDrag::Awake() {
  // The first living object stays the shared instance; a later one doesn't take its place, and
  // OnDestroy clears the pointer only for the object that holds it.
  if (!instance.alive()) instance = this;
  Events::AddListenersPack(*this)
      .AddListener<CursorPositionChangedEvent>(this, &SheetZoomAndDrag::OnCursorPositionChangedEvent)
      .AddListener<SheetPlayerPlayEvent>(this, &SheetZoomAndDrag::OnSheetPlayerPlay)
      .AddListener<SheetPlayerPauseEvent>(this, &SheetZoomAndDrag::OnSheetPlayerPause)
      .AddListener<SheetPlayerStopEvent>(this, &SheetZoomAndDrag::OnSheetPlayerStop)
      .AddListener<SheetPlayingPositionChangedEvent>(this, &SheetZoomAndDrag::OnSheetPlayingPositionChangedEvent);
}

void SheetZoomAndDrag::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void SheetZoomAndDrag::Start() {
  const engine::EventSystem* events = engine::EventSystem::current();
  dragThreshold_ = static_cast<float>(events != nullptr ? events->pixelDragThreshold : 10);
  // Kept squared, to be compared with squared distances without a root: a threshold of 10 pixels
  // gives 100 here and 15 * 15 = 225 for the double tap.
  distanceToStartDrag_ = static_cast<int>(dragThreshold_ * dragThreshold_);
  zoomDoubleTapMaxDistance_ = (dragThreshold_ * 1.5f) * (dragThreshold_ * 1.5f);
  const Vector3 scale = scoreObject->transform().localScale();
  // These fields are scaled in place, so a second run of Start would scale them twice. The first
  // is a squared distance and takes the scale squared.
  minAvgSqrMovementForInertia *= scale.x * scale.x;
  mouseWheelStrength *= scale.y;
  lastSheetSkinType_ = scoreObject->DynamicValuesConfig.SkinType;
  UpdateZooms();
  if (sliderZoom.alive()) {
    // The range is set before the listener is added, so a value that the slider moves into its
    // range doesn't start a zoom.
    sliderZoom->set_minValue(minZoom);
    sliderZoom->set_maxValue(maxZoom);
    sliderZoom->onValueChanged.AddListener([this](float value) { OnZoomSliderValueChange(value); });
  }
  // Called directly for the sheet that is already there; the listener added next serves the later
  // ones.
  OnNewSheetCreation({});
  Events::AddListenersPack(*this).AddListener<NewSheetCreatedEvent>(this, &SheetZoomAndDrag::OnNewSheetCreation);
  SetStateRendererScale();
  // Stored before the skin check, so that SkinSheet finds the flag up to date and doesn't redo
  // tilts and faces for it.
  ScoreSettings::Active->SetUseNoteAnimationsZoom(ShouldAnimateFaces());
  ChangeSheetSkinIfNeeded();
}

void SheetZoomAndDrag::Update() {
  HandleZoom();
  HandleDrag();
}

// ---- Zoom ----

Vector2 SheetZoomAndDrag::ZoomLimitsFor(int staffCount) {
  // The result holds the smallest zoom in x and the zoom for a new sheet in y.
  if (staffCount <= 1) return {0.7f, 1.2f};
  const float extra = static_cast<float>(staffCount - 1);
  // More staves allow a smaller zoom, down to 0.4. Four staves give 0.55 and 0.6; five give 0.5
  // and 0.4, where the clamp in ChangeZoom makes the sheet open at 0.5.
  return {std::max(0.4f, 0.7f - 0.05f * extra), std::max(0.4f, 1.2f - 0.2f * extra)};
}

// Rounds to tenths: 0.84 becomes 8.4, then 8, then 0.8.
float SheetZoomAndDrag::RoundToZoomBar(float zoomValue) { return engine::Mathf::Round(zoomValue * 10) / 10; }

SheetSkinType SheetZoomAndDrag::SkinForZoomFraction(float fraction, float minForMedium, float minForLarge) {
  // The larger limit is tested first and both are inclusive, so a fraction exactly on a limit gets
  // the bigger skin.
  if (fraction >= minForLarge) return SheetSkinType::Large;
  if (fraction >= minForMedium) return SheetSkinType::Medium;
  return SheetSkinType::Small;
}

Vector2 SheetZoomAndDrag::SafeAreaCentre() const {
  const engine::Rect safe = ScreenManager::GetSafeArea();
  return {safe.x + safe.width / 2, safe.y + safe.height / 2};
}

// Also resets the current zoom, as it jumps to the default. Without a score the count is 0, which
// gives the limits of a single staff.
void SheetZoomAndDrag::UpdateZooms() {
  const Score* score = scoreObject->Score.get();
  const Vector2 limits = ZoomLimitsFor(score != nullptr ? static_cast<int>(score->AllStaves.size()) : 0);
  minZoom = limits.x;
  defaultZoomOnNewSheet = limits.y;
  CallChangeZoomRoutine(defaultZoomOnNewSheet, SafeAreaCentre(), kJumpZoomRate);
}

void SheetZoomAndDrag::IncreaseZoom() {
  // Counts from the zoom reached so far, not from the target of a running animation. ChangeZoom
  // clamps the sum.
  CallChangeZoomRoutine(zoom_ + zoomIncreaseAndDecreaseUnit, SafeAreaCentre(), zoomRateForKeyboardAndMouseWheel);
}

void SheetZoomAndDrag::DecreaseZoom() {
  CallChangeZoomRoutine(zoom_ - zoomIncreaseAndDecreaseUnit, SafeAreaCentre(), zoomRateForKeyboardAndMouseWheel);
}

void SheetZoomAndDrag::CallChangeZoomRoutine(float newZoom, Vector2 zoomPoint, float zoomRate) {
  UpdateHorizontalSlider();
  // Two routines would pull zoom_ towards different targets, so the old one is stopped first.
  if (zoomAnimationRoutine_.valid()) StopRoutine(zoomAnimationRoutine_);
  zoomAnimationRoutine_ = {};
  zoomAnimationRoutine_ = StartRoutine(ChangeZoom(newZoom, zoomPoint, zoomRate));
}

// The arguments are taken by value because the routine outlives the call that started it.
engine::Routine SheetZoomAndDrag::ChangeZoom(float newZoom, Vector2 zoomPoint, float zoomRate) {
  newZoom = std::clamp(newZoom, minZoom, maxZoom);
  const float rate = newZoom < zoom_ ? -zoomRate : zoomRate;
  while (true) {
    // Exact comparison works because the last step below assigns the target itself instead of a
    // sum close to it.
    if (zoom_ == newZoom) {
      zoomAnimationRoutine_ = {};
      co_return;
    }
    // A jump lands at once, also in a frame of no time.
    if (zoomRate >= kJumpZoomRate) {
      zoom_ = newZoom;
    } else {
      zoom_ = std::clamp(zoom_ + EngineService::deltaTime() * rate, minZoom, maxZoom);
      // Cuts an overshoot in either direction: from 1.15 with a step of 0.1 towards 1.2, the sum
      // 1.25 becomes 1.2.
      if ((rate > 0 && zoom_ > newZoom) || (rate < 0 && zoom_ < newZoom)) zoom_ = newZoom;
    }
    ChangeZoomBarLabel(zoom_);
    shouldCheckMovementToStayInBounds_ = true;
    ApplyZoom(zoomPoint);
    SetStateRendererScale();
    ChangeSheetSkinIfNeeded();
    co_yield nullptr;
  }
}

// Keeps the point under zoomPoint in place. Its world position is taken before and after the
// resize and the camera moves by the difference: if the point went from x 3 to x 4, the camera
// shifts by -1.
void SheetZoomAndDrag::ApplyZoom(Vector2 zoomPoint) {
  const Vector3 before = WorldUnderScreenPoint(zoomPoint);
  // Size and zoom are inverse: zoom 2 shows half the height of zoom 1.
  const float size = kCameraSizeAtZoomOne / zoom_ * scoreObject->transform().localScale().y;
  sheetCamera->set_orthographicSize(size);
  if (overlayCamera.alive()) overlayCamera->set_orthographicSize(size);
  const Vector3 after = WorldUnderScreenPoint(zoomPoint);
  engine::Transform& camera = sheetCamera->transform();
  camera.set_position(camera.position() + (before - after));
}

float SheetZoomAndDrag::ChangeZoomBarLabel(float zoomValue) {
  // The flag marks the slider change as coming from code, so OnZoomSliderValueChange ignores it.
  // Otherwise each animation frame would start a new zoom to its own rounded value.
  wasSliderDragged_ = false;
  const float rounded = RoundToZoomBar(zoomValue);
  if (sliderZoom.alive()) sliderZoom->set_value(rounded);
  wasSliderDragged_ = true;
  return rounded;
}

void SheetZoomAndDrag::OnZoomSliderValueChange(float value) {
  if (!wasSliderDragged_) return;
  const float target = RoundToZoomBar(value);
  if (target == zoom_) return;
  // A small change of the slider and a large one use different rates; the threshold is measured
  // from the current zoom.
  const float rate = std::abs(target - zoom_) < zoomThresholdForZoomBar ? zoomRateForZoomBarForSlowDrag : zoomRateForZoomBarForFastDrag;
  CallChangeZoomRoutine(target, SafeAreaCentre(), rate);
}

// Takes the slider's path, so its target is rounded to tenths and its rate chosen in the same way.
void SheetZoomAndDrag::ZoomOut() { OnZoomSliderValueChange(minZoom); }

void SheetZoomAndDrag::SetStateRendererScale() {
  // Shrinks the underlay as the zoom grows: at minZoom the scale is the plain multiplier, at twice
  // minZoom half of it.
  if (sheetActions.alive()) sheetActions->SetUnderlayScale(minZoom * stateRendererMultiplierValue / zoom_);
}

// Gives 0 at minZoom and 1 at maxZoom, which must differ. With limits of 0.5 and 2.5, a zoom of
// 1.5 gives 0.5.
float SheetZoomAndDrag::ZoomFraction() const { return (zoom_ - minZoom) / (maxZoom - minZoom); }

bool SheetZoomAndDrag::ShouldAnimateFaces() const { return ZoomFraction() >= minPercentZoomForLarge; }

void SheetZoomAndDrag::ChangeSheetSkinIfNeeded() {
  SkinSheet(SkinForZoomFraction(ZoomFraction(), minPercentZoomForMedium, minPercentZoomForLarge));
}

void SheetZoomAndDrag::SkinSheet(SheetSkinType skin) {
  ScoreObject& score = *scoreObject;
  const bool animate = ShouldAnimateFaces();
  if (animate != ScoreSettings::Active->UseNoteAnimationsZoom()) {
    ScoreSettings::Active->SetUseNoteAnimationsZoom(animate);
    score.DynamicValuesConfig.DoTiltNotes = ScoreObject::ShouldTiltNotes();
    // Tilts and faces are redone here only if the skin stays; if it changes too, that work waits
    // until the new skin is in place.
    if (skin == lastSheetSkinType_) {
      score.ReTiltNotes();
      score.ResetNoteFaces();
    }
  }
  if (skin == lastSheetSkinType_) return;
  // The order counts: the skin type and its sprites must be in place before the sheet is skinned
  // again.
  score.DynamicValuesConfig.SkinType = skin;
  SheetSprites::Load(skin);
  score.ReSkinSheet();
  score.DynamicValuesConfig.DoTiltNotes = ScoreObject::ShouldTiltNotes();
  // Only a change into or out of Large redoes tilts and faces. The comparison needs the previous
  // skin, so lastSheetSkinType_ is updated after it.
  if (skin == SheetSkinType::Large || lastSheetSkinType_ == SheetSkinType::Large) {
    score.ReTiltNotes();
    score.ResetNoteFaces();
  }
  lastSheetSkinType_ = skin;
}

void SheetZoomAndDrag::HandleZoom() {
  // Dragging an item holds back all three inputs: wheel, double click and pinch.
  if (sheetActions.alive() && sheetActions->IsDraggingMenuOrSheetItem()) return;
  const float axis = EngineService::GetAxis("Mouse ScrollWheel");
  const bool control = EngineService::GetKey(KeyCode::LeftControl) || EngineService::GetKey(KeyCode::RightControl);
  if (axis != 0 && control && !PointerInput::IsPointerOverUI(0)) {
    const float target = std::clamp(zoom_ + axis * mouseWheelZoomStrength, minZoom, maxZoom);
    if (target != zoom_) CallChangeZoomRoutine(target, PointerInput::GetPointerPosition(0), zoomRateForKeyboardAndMouseWheel);
    ZoomOrDragWhilePlayingScore();
  }
  // A running double-click routine watches for the second press itself, so that press must not
  // start another one.
  if (HasStartedPressingOnValidSheetDoubleClickZoomTarget() &&
      (!zoomByDoubleClickRoutine_.valid() || zoomByDoubleClickRoutine_.isDone())) {
    zoomByDoubleClickRoutine_ = StartRoutine(ZoomByDoubleClick());
  }
  HandlePinch();
}

void SheetZoomAndDrag::HandlePinch() {
  if (EngineService::touchCount() < 2 || PointerInput::IsPointerOverUI(0) || PointerInput::IsPointerOverUI(1)) {
    // A distance of 0 means that no pinch is under way. Lifting a finger or touching the UI
    // returns to that state, and the next pinch measures afresh.
    if (touchDistanceOnBeginPinch_ != 0) {
      touchDistanceOnBeginPinch_ = 0;
      hasZoomStarted_ = false;
    }
    return;
  }
  const Vector2 a = EngineService::GetTouch(0).position, b = EngineService::GetTouch(1).position;
  const float d = Vector2::Distance(a, b);
  if (touchDistanceOnBeginPinch_ == 0) {
    ZoomOrDragWhilePlayingScore();
    touchDistanceOnBeginPinch_ = d;
    touchPinchDifferenceOfLastFrame_ = d;
    zoomOnBeginPinch_ = zoom_;
  }
  float change = d - touchDistanceOnBeginPinch_;
  if (!hasZoomStarted_) {
    if (std::abs(change) < 2 * dragThreshold_) return;
    // The pinch is measured from here on, not from the first touch. With a threshold of 10 the
    // fingers must first move 20 pixels apart or together, and without this reset the zoom would
    // jump by those 20.
    touchDistanceOnBeginPinch_ = d;
    hasZoomStarted_ = true;
    change = 0;
  }
  if (touchDistanceOnBeginPinch_ == 0 || change == touchPinchDifferenceOfLastFrame_) return;
  const float rate = std::abs(change - touchPinchDifferenceOfLastFrame_) < zoomThresholdForPinch ? zoomAnimationRateForSlowPinch
                                                                                                  : zoomAnimationRateForFastPinch;
  touchPinchDifferenceOfLastFrame_ = change;
  // Computed from the zoom at the start of the pinch, not from the current one, so bringing the
  // fingers back to their starting distance asks for the starting zoom again.
  const float target = std::clamp(zoomOnBeginPinch_ + change * zoomPerFingerDistance, minZoom, maxZoom);
  if (target != zoom_) CallChangeZoomRoutine(target, (a + b) / 2, rate);
}

bool SheetZoomAndDrag::HasStartedPressingOnValidSheetDoubleClickZoomTarget() const {
  bool pressed = false;
  if (PointerInput::InputMode() == InputMode::Touch) {
    pressed = EngineService::touchCount() == 1 && EngineService::GetTouch(0).phase == engine::TouchPhase::Began;
  } else {
    pressed = EngineService::GetMouseButtonDown(0) && !EngineService::GetMouseButton(1);
  }
  return pressed && !PointerInput::IsPointerOverUI(0) && sheetActions.alive() &&
         sheetActions->IsPointerHittingAValidSheetDoubleClickZoomTarget();
}

// Waits over several frames for a short press, its release and a second press nearby. Each exit
// clears the handle, which lets HandleZoom start the next attempt.
engine::Routine SheetZoomAndDrag::ZoomByDoubleClick() {
  const float pressTime = EngineService::time();
  const Vector2 pressPosition = PointerInput::GetPointerPosition(0);
  // Read once, so the whole gesture is judged by the input mode it began with.
  const bool touch = PointerInput::InputMode() == InputMode::Touch;
  float releaseTime = 0;
  while (true) {
    co_yield nullptr;
    if (EngineService::time() - pressTime >= kDoubleClickHoldLimit) {
      zoomByDoubleClickRoutine_ = {};
      co_return;
    }
    const bool released = touch ? EngineService::touchCount() == 1 && EngineService::GetTouch(0).phase == engine::TouchPhase::Ended
                                : EngineService::GetMouseButtonUp(0) && !EngineService::GetMouseButton(1);
    if (released) {
      // A pointer that has moved this far was dragging, not clicking. Both sides are squared
      // distances.
      if ((PointerInput::GetPointerPosition(0) - pressPosition).sqrMagnitude() >= zoomDoubleTapMaxDistance_) {
        zoomByDoubleClickRoutine_ = {};
        co_return;
      }
      releaseTime = EngineService::time();
      break;
    }
  }
  while (true) {
    co_yield nullptr;
    if (EngineService::time() - releaseTime > doubleClickIntervalDuration) break;
    const bool second = touch ? EngineService::touchCount() == 1 && EngineService::GetTouch(0).phase == engine::TouchPhase::Began
                              : EngineService::GetMouseButtonDown(0) && !EngineService::GetMouseButton(1);
    if (!second) continue;
    // Measured from the first press, not from the release, so small shifts can't add up.
    const bool near = (PointerInput::GetPointerPosition(0) - pressPosition).sqrMagnitude() < zoomDoubleTapMaxDistance_;
    if (near && sheetActions.alive() && sheetActions->IsPointerHittingAValidSheetDoubleClickZoomTarget()) {
      // Toggles: from exactly maxZoom back to minZoom, from any other level up to maxZoom, around
      // the first press.
      CallChangeZoomRoutine(zoom_ == maxZoom ? minZoom : maxZoom, pressPosition, zoomRateForDoubleClick);
    }
    // A second press too far away ends the attempt and isn't taken as the first press of a new
    // one.
    break;
  }
  zoomByDoubleClickRoutine_ = {};
}

}  // namespace melodeck
