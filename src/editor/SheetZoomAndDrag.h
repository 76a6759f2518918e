/*
 * Holds the state shared by the ways of moving the sheet camera: a drag with its glide, focus
 * moves after cursor or playback events, the wheel and the position bar. They write the same
 * camera transform, so they have to give way to each other: a starting drag kills the running
 * focus tween, and an accepted focus event stops the glide. A press becomes a drag in two steps,
 * as the wait routine raises hasDragStarted_ and HandleDrag consumes it. HandleDrag also advances
 * the glide and the elastic return, so it has to keep running after the release.
 */
#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"
#include "io/ISheetSkinSwitch.h"
#include "sheet/SheetSkinType.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
}  // namespace engine

namespace melodeck {

class CameraBoundsManager;
class ScoreObject;
class SheetActions;
struct CursorPositionChangedEvent;
struct NewSheetCreatedEvent;
struct SheetPlayerPauseEvent;
struct SheetPlayerPlayEvent;
struct SheetPlayerStopEvent;
struct SheetPlayingPositionChangedEvent;

// The editor's viewport: the zoom of the orthographic sheet camera (Ctrl + wheel, pinch, double
// click or tap, zoom keys, zoom bar) and its position over the drawn sheet (dragging with inertia
// and an elastic pull back into the sheet's bounds, wheel scrolling), the sheet's sprite set by
// zoom, the camera moves that keep the cursor, the selection or the play marker in view, and the
// horizontal position bar. The export forces its skin through it too.
class SheetZoomAndDrag : public engine::Component, public ISheetSkinSwitch {
 public:
  static constexpr float zoomIncreaseAndDecreaseUnit = 0.2f;
  // Length of the ring of recent camera steps averaged on release. The sum is divided by this
  // length even after a shorter drag: four steps of 10 units and six empty slots give a mean of 4.
  static constexpr int sizeForLastPositionDeltas = 10;
  static constexpr float zoomRateForDoubleClick = 4;
  static constexpr float zoomRateForZoomBarForSlowDrag = 2;
  static constexpr float zoomRateForZoomBarForFastDrag = 10;
  static constexpr float zoomThresholdForZoomBar = 0.3f;
  static constexpr float zoomRateForKeyboardAndMouseWheel = 2;
  static constexpr float zoomAnimationRateForSlowPinch = 3;
  static constexpr float zoomAnimationRateForFastPinch = 25;
  static constexpr float zoomThresholdForPinch = 6;
  static constexpr float stateRendererMultiplierValue = 0.5f;
  // The rate of a jump: it lands in its first step.
  static constexpr float kJumpZoomRate = 2147483648.0f;
  static constexpr float kCameraSizeAtZoomOne = 512;
  static constexpr float kDoubleClickHoldLimit = 0.5f;

  static inline engine::Ref<SheetZoomAndDrag> instance;

  engine::Ref<ScoreObject> scoreObject;
  engine::Ref<SheetActions> sheetActions;
  engine::Ref<engine::Camera> sheetCamera;
  engine::Ref<engine::Camera> overlayCamera;
  engine::Ref<engine::Slider> sliderZoom;
  engine::Ref<engine::Slider> sliderPosition;
  engine::Ref<engine::RectTransform> rectPosition;
  engine::Ref<engine::Image> rectPositionRenderer;
  engine::Ref<engine::RectTransform> horizontalSliderFillArea;
  // Doubles as the follow state: not interactable while the view follows playback, interactable
  // once the user has moved away. Without a button the view counts as following.
  engine::Ref<engine::Button> AutoScrollButton;
  engine::Ref<CameraBoundsManager> cameraBoundsManager;

  float mouseWheelZoomStrength = 1;
  float maxZoom = 2;
  float minZoom = 0.7f;
  float defaultZoomOnNewSheet = 1.5f;
  float minPercentZoomForMedium = 0.2f;
  float minPercentZoomForLarge = 0.7f;
  float zoomPerFingerDistance = 0.003f;
  float doubleClickIntervalDuration = 0.5f;
  // Read at the overshoot divided by half the view size times elasticViewSizeMultiplier; the
  // result is the share of the overshoot taken back in one frame. With a half width of 500 and a
  // multiplier of 10, being 100 out reads it at 0.02.
  engine::AnimationCurve elasticCurve;
  float elasticViewSizeMultiplier = 10;
  // Read from about 0 at release to about 1 at the end of the glide; it scales inertiaMove_.
  engine::AnimationCurve inertiaSpeedCurve;
  // Seconds for inertiaPercent_ to fall from 1 to 0. It is a divisor, so it must stay above zero.
  float inertiaDuration = 1.5f;
  // Compared with a squared length, so 10 asks for a mean of more than about 3.2 units per frame.
  float minAvgSqrMovementForInertia = 10;
  float elasticStrengthOverInertia = 1;
  float mouseWheelStrength = 1000;
  // A fraction of the view height, not a percentage: a view 1000 units high keeps 220 at the
  // bottom for the toolbar.
  float toolbarScreenPercentage = 0.22f;
  float topPaddingInPercentageWhenPlaying = 0.1f;
  // Added to the toolbar's share for cursor and selection moves too, not just while playing.
  float bottomPaddingInPercentageWhenPlaying = 0.03f;
  float sidePaddingInPercentageWithKeyboard = 0.1f;
  float sidePaddingInPercentageWhilePlaying = 0.15f;
  float softSeekDuration = 0.8f;
  engine::Ease softSeekEaseType = engine::Ease::OutQuad;
  float jumpSeekDuration = 0.4f;
  engine::Ease jumpSeekEaseType = engine::Ease::OutBack;

  SheetZoomAndDrag();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Zoom limits from the staff count, then a jump to the default zoom.
  void UpdateZooms();
  void IncreaseZoom();
  void DecreaseZoom();
  void SkinSheet(SheetSkinType skin) override;
  [[nodiscard]] bool IsSheetMoving() const;
  [[nodiscard]] bool IsSheetInteractable() const;
  [[nodiscard]] bool ShouldAnimateFaces() const;
  void OnZoomSliderValueChange(float value);
  void ZoomOut();

  // View following and the position bar.
  void AlignLeft();
  void HorizontalSlider(float val);
  void OnFollowPlayingCursorButtonClick();
  void ResetCameraPosition();
  void UpdateHorizontalSlider();
  void ZoomOrDragWhilePlayingScore();
  void OnNewSheetCreation(const NewSheetCreatedEvent&);
  void OnCursorPositionChangedEvent(const CursorPositionChangedEvent& ev);
  void OnSheetPlayingPositionChangedEvent(const SheetPlayingPositionChangedEvent& e);
  // selectionRect counts only when neither playback nor the keyboard moved the cursor and when it
  // fits the free view; otherwise the cursor's own rectangle is used.
  void CalculateFocus(engine::Transform& cursor, engine::Rect selectionRect, bool isPlayingCursor, bool isFirstMeasureOfLine,
                      bool isKeyboard);

  // The zoom limits UpdateZooms takes for `staffCount` staves: (minZoom, defaultZoomOnNewSheet).
  [[nodiscard]] static engine::Vector2 ZoomLimitsFor(int staffCount);
  // The zoom bar's value for a zoom: tenths, halves to even.
  [[nodiscard]] static float RoundToZoomBar(float zoomValue);
  [[nodiscard]] static SheetSkinType SkinForZoomFraction(float fraction, float minForMedium, float minForLarge);

  [[nodiscard]] float zoom() const { return zoom_; }
  [[nodiscard]] bool isDraggingSheet() const { return isDraggingSheet_; }
  [[nodiscard]] float inertiaPercent() const { return inertiaPercent_; }
  [[nodiscard]] engine::Vector2 inertiaMove() const { return inertiaMove_; }
  [[nodiscard]] bool isSheetPlayerPlaying() const { return isSheetPlayerPlaying_; }
  [[nodiscard]] bool IsFollowingPlayback() const;
  [[nodiscard]] SheetSkinType lastSheetSkinType() const { return lastSheetSkinType_; }
  [[nodiscard]] bool IsZoomAnimating() const { return zoomAnimationRoutine_.valid() && !zoomAnimationRoutine_.isDone(); }

  // The mouse button tests over buttons 0 to n-1.
  [[nodiscard]] static bool AnyMouseButton(int n);
  [[nodiscard]] static bool AnyMouseButtonDown(int n);
  [[nodiscard]] static bool AnyMouseButtonUp(int n);
  [[nodiscard]] static bool GetMouseButtonDownExclusive(int button, int n);
  [[nodiscard]] static int GetMainPress(int n);
  [[nodiscard]] static bool ShouldCancelDragWait(int mainPress);
  [[nodiscard]] static bool HasReleasedInput() { return AnyMouseButtonUp(3); }

 private:
  // Zoom (SheetZoomAndDrag.cpp).
  void HandleZoom();
  void HandlePinch();
  void CallChangeZoomRoutine(float newZoom, engine::Vector2 zoomPoint, float zoomRate);
  engine::Routine ChangeZoom(float newZoom, engine::Vector2 zoomPoint, float zoomRate);
  void ApplyZoom(engine::Vector2 zoomPoint);
  float ChangeZoomBarLabel(float zoomValue);
  void SetStateRendererScale();
  void ChangeSheetSkinIfNeeded();
  [[nodiscard]] float ZoomFraction() const;
  [[nodiscard]] bool HasStartedPressingOnValidSheetDoubleClickZoomTarget() const;
  engine::Routine ZoomByDoubleClick();
  [[nodiscard]] engine::Vector2 SafeAreaCentre() const;

  // Drag (SheetZoomAndDragPan.cpp).
  void HandleDrag();
  [[nodiscard]] bool DidPressSheetWhileMoving() const;
  [[nodiscard]] bool IsScrollingWithMouseWheel() const;
  [[nodiscard]] bool HasStartedPressingValidSheetDragTarget() const;
  engine::Routine WaitForEnoughMovementAndStartDrag();
  [[nodiscard]] engine::Vector2 GetPointerPosition(bool useMacTrackpad, bool useFingerId) const;
  [[nodiscard]] engine::Vector3 WorldUnderScreenPoint(engine::Vector2 screen) const;
  [[nodiscard]] engine::Vector2 OffsetToStayInBounds(engine::Vector2 desired, float xMargin = 0);
  void MoveCameraTo(engine::Vector2 position);
  [[nodiscard]] bool IsProcessingInput() const;
  [[nodiscard]] static bool IsUsingMacTrackpad() { return false; }
  [[nodiscard]] static bool MacTrackpadAnyTouchEndedOrCanceled() { return false; }
  [[nodiscard]] static engine::Vector2 GetMacTrackpadScreenPosition();

  // Following and the position bar (SheetZoomAndDragFollow.cpp).
  void KeepRectangleInScreen(engine::Rect cameraRect, engine::Rect viewRect, engine::Rect focus, bool isPlayingCursor,
                             bool isFirstMeasureOfLine, bool isKeyboard);
  void StartFollowingPlayingCursor();
  void StopGlide() { inertiaPercent_ = 0; }
  [[nodiscard]] float GetCameraMinX() const;
  [[nodiscard]] bool IsCameraLargerThanSheet() const;
  [[nodiscard]] float HalfViewWidth() const;
  void UpdateHorizontalSliderWindow(float windowWidth, float value);
  void OnSheetPlayerPlay(const SheetPlayerPlayEvent&);
  void OnSheetPlayerPause(const SheetPlayerPauseEvent&);
  void OnSheetPlayerStop(const SheetPlayerStopEvent&);

  float zoom_ = 1;
  SheetSkinType lastSheetSkinType_ = SheetSkinType::Medium;
  float touchDistanceOnBeginPinch_ = 0;
  float touchPinchDifferenceOfLastFrame_ = 0;
  float zoomOnBeginPinch_ = 1;
  bool hasZoomStarted_ = false;
  // While true, cursor changes do not move the view. It ends with the release or when the input
  // context stops being processed.
  bool isDraggingSheet_ = false;
  bool hasDragStarted_ = false;
  engine::Vector3 startDragPosition_;
  int currentFingerId_ = 0;
  engine::Vector3 startDragCameraPosition_;
  // Total camera shift since the drag began. The world point under a still pointer shifts with the
  // camera, so HandleDrag needs this to find the pointer's own movement.
  engine::Vector2 lastDragPositionDelta_;
  std::array<engine::Vector2, sizeForLastPositionDeltas> lastPositionDeltas_{};
  int deltasWriteIndex_ = 0;
  // World units per frame, not per second; an axis is set to 0 once the bounds would reverse it.
  engine::Vector2 inertiaMove_;
  engine::Vector2 originalInertiaMove_;
  // Runs from 1 at release down to 0 or slightly below; a value above 0 means the sheet is
  // gliding.
  float inertiaPercent_ = 0;
  // Set on release and cleared once the camera rests inside the bounds, so IsSheetMoving stays
  // true through the elastic return.
  bool shouldCheckMovementToStayInBounds_ = false;
  bool wasSliderDragged_ = true;
  engine::RoutineHandle zoomAnimationRoutine_;
  engine::RoutineHandle zoomByDoubleClickRoutine_;
  // The routine clears this itself when it ends, so a valid handle means a press is still waiting
  // to become a drag.
  engine::RoutineHandle waitForEnoughMovementAndStartDrag_Routine_;
  // A squared distance: 100 means 10 units of pointer travel.
  int distanceToStartDrag_ = 100;
  float zoomDoubleTapMaxDistance_ = 225;
  float dragThreshold_ = 10;
  // Stays true through a pause; a stop clears it.
  bool isSheetPlayerPlaying_ = false;
  // No real width or value is negative, so the first update counts as a change and shows the
  // indicator.
  float prevWindowWidth_ = -1;
  float prevSliderValue_ = -1;
  engine::Ref<engine::Tween> sliderFadeInTween_;
  engine::Ref<engine::Tween> sliderFadeOutTween_;
  // False from a change of the bar until the fade-in ends, so the two fades do not run against
  // each other.
  bool canFadeOut_ = true;
};

}  // namespace melodeck
