/*
 * Decides where the camera goes when playback or the cursor moves, and keeps the position bar in
 * step with it. An event handler filters its event and stops the glide, CalculateFocus picks the
 * rectangle to show, and KeepRectangleInScreen tweens the camera if a new position is needed.
 * Targets pass through the bounds correction before the tween starts. The bar works both ways:
 * UpdateHorizontalSlider reads the camera into it and HorizontalSlider applies the inverse
 * mapping, so the two formulas must change together.
 */
#include <algorithm>
#include <cmath>

#include "editor/CameraBoundsManager.h"
#include "editor/SheetZoomAndDrag.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/screen/ScreenManager.h"
#include "functional/CameraExtensions.h"
#include "player/events/SheetPlayingPositionChangedEvent.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/CursorPositionChangedEvent.h"

namespace melodeck {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kIndicatorMinWidth = 15;
constexpr float kIndicatorFadeIn = 0.5f;
constexpr float kIndicatorFadeOut = 1.0f;

// The world height of what a renderer draws.
float DrawnHeight(const engine::Transform& t) {
  const auto* renderer = t.gameObject().GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr) return t.lossyScale().y;
  // A sliced sprite is drawn at the renderer's size, not its own: size 4 at scale 0.5 gives a
  // height of 2.
  const float local = renderer->drawMode() == engine::SpriteDrawMode::Sliced ? renderer->size().y
                      : renderer->sprite()                                  ? renderer->sprite()->size().y
                                                                            : 1.0f;
  return local * t.lossyScale().y;
}

}  // namespace

bool SheetZoomAndDrag::IsFollowingPlayback() const { return !AutoScrollButton.alive() || !AutoScrollButton->interactable(); }

// Breaks off following when the user moves the view or the cursor during playback; it moves
// nothing itself. Without this the next playback event could pull the view back.
void SheetZoomAndDrag::ZoomOrDragWhilePlayingScore() {
  if (isSheetPlayerPlaying_ && AutoScrollButton.alive() && !AutoScrollButton->interactable()) AutoScrollButton->set_interactable(true);
}

void SheetZoomAndDrag::OnFollowPlayingCursorButtonClick() { StartFollowingPlayingCursor(); }

void SheetZoomAndDrag::StartFollowingPlayingCursor() {
  if (AutoScrollButton.alive()) AutoScrollButton->set_interactable(false);
}

void SheetZoomAndDrag::OnSheetPlayerPlay(const SheetPlayerPlayEvent&) { isSheetPlayerPlaying_ = true; }

// isSheetPlayerPlaying_ stays true, so moving the view during a pause still breaks off following.
void SheetZoomAndDrag::OnSheetPlayerPause(const SheetPlayerPauseEvent&) {}

void SheetZoomAndDrag::OnSheetPlayerStop(const SheetPlayerStopEvent&) {
  isSheetPlayerPlaying_ = false;
  // Restores following, so the next playback starts with the view attached.
  if (AutoScrollButton.alive() && AutoScrollButton->interactable()) StartFollowingPlayingCursor();
}

void SheetZoomAndDrag::OnSheetPlayingPositionChangedEvent(const SheetPlayingPositionChangedEvent& e) {
  if (!IsFollowingPlayback() && !e.IsKeyboard) return;
  if (!e.PlayingCursor.alive()) return;
  // HandleDrag would otherwise go on adding the glide while the tween moves the same camera.
  StopGlide();
  const bool firstOfLine = e.MeasureObject.alive() && e.MeasureObject->IndexInMeasureLine == 0;
  CalculateFocus(*e.PlayingCursor, {}, true, firstOfLine, e.IsKeyboard);
}

void SheetZoomAndDrag::OnCursorPositionChangedEvent(const CursorPositionChangedEvent& ev) {
  if (isDraggingSheet_ || !ev.Cursor.alive()) return;
  ZoomOrDragWhilePlayingScore();
  StopGlide();
  CalculateFocus(*ev.Cursor, ev.SelectionRect, false, false, ev.IsKeyboard);
}

void SheetZoomAndDrag::CalculateFocus(engine::Transform& cursor, Rect selectionRect, bool isPlayingCursor, bool isFirstMeasureOfLine,
                                      bool isKeyboard) {
  const Vector3 c = sheetCamera->transform().position();
  const Vector2 screen = CameraExtensions::GetScreenSizeInWorldUnits(*sheetCamera);
  const Rect cameraRect{c.x - screen.x / 2, c.y - screen.y / 2, screen.x, screen.y};
  const Rect viewRect = ScreenManager::GetSafeAreaInWorldUnits(*sheetCamera);
  // Toolbar and bottom padding are shares of the whole camera height. At 1000 units they take 220
  // + 30 = 250, so with a safe area as high the selection must be under 750 to be used.
  const float reserved = cameraRect.height * (bottomPaddingInPercentageWhenPlaying + toolbarScreenPercentage);
  Rect focus;
  if (!isPlayingCursor && !isKeyboard && selectionRect.width < viewRect.width && selectionRect.height < viewRect.height - reserved) {
    focus = selectionRect;
  } else {
    const Vector3 p = cursor.position();
    const float w = cursor.lossyScale().x;
    const float h = isPlayingCursor ? DrawnHeight(cursor) : cursor.lossyScale().y;
    focus = {p.x - w / 2, p.y - h / 2, w, h};
  }
  KeepRectangleInScreen(cameraRect, viewRect, focus, isPlayingCursor, isFirstMeasureOfLine, isKeyboard);
}

void SheetZoomAndDrag::KeepRectangleInScreen(Rect cameraRect, Rect viewRect, Rect focus, bool isPlayingCursor,
                                             bool isFirstMeasureOfLine, bool isKeyboard) {
  const Vector2 c{cameraRect.x + cameraRect.width / 2, cameraRect.y + cameraRect.height / 2};
  const float H = cameraRect.height, W = cameraRect.width;
  const float focusCentreX = focus.x + focus.width / 2, focusCentreY = focus.y + focus.height / 2;
  const float focusTop = focus.y + focus.height;
  Vector2 target = c;
  // Panoramic playback centres the marker on every event and leaves the height alone.
  if (ScoreSettings::Active->UsePanoramicMode() && isPlayingCursor) {
    target = {focusCentreX, c.y};
  } else {
    const float pad = isKeyboard ? W * sidePaddingInPercentageWithKeyboard : isPlayingCursor ? W * sidePaddingInPercentageWhilePlaying : 0;
    const float T = H * toolbarScreenPercentage, B = H * bottomPaddingInPercentageWhenPlaying;
    const float viewRight = viewRect.x + viewRect.width, viewTop = viewRect.y + viewRect.height;
    if (focus.x + focus.width > viewRight - pad || focus.x < viewRect.x + pad) {
      // The playing marker lands one padding in from the left edge, leaving the rest of the width
      // for the music ahead. With a view from 0 to 1000 and a padding of 150, a marker at 900
      // gives a target of 1250, so the view then starts at 750.
      target.x = isPlayingCursor && !isFirstMeasureOfLine ? focusCentreX + viewRect.width / 2 - pad : focusCentreX;
    }
    if (focus.y < viewRect.y + T + B || focusTop > viewTop) {
      // Playback puts the marker's top below the view's top by the top padding. Otherwise the
      // focus is centred in the space above the toolbar: with 250 reserved the camera goes 125
      // below the focus.
      target.y = isPlayingCursor ? focusTop - viewRect.height / 2 + H * topPaddingInPercentageWhenPlaying : focusCentreY - (T + B) / 2;
    }
  }
  // This return comes before the Kill, so a move already under way runs on when the focus is in
  // view.
  if ((target - c).sqrMagnitude() < 9.9999994e-11f) return;
  engine::Transform& camera = sheetCamera->transform();
  engine::Tweens::Kill(&camera);
  const float sheetWidth = scoreObject->GetSheetBounds().width;
  const Vector2 off = OffsetToStayInBounds(target, std::max(0.0f, viewRect.width / 2 - sheetWidth));
  const Vector2 corrected = target + off;
  const Vector2 viewCentre{viewRect.x + viewRect.width / 2, viewRect.y + viewRect.height / 2};
  // Only a first measure reached without the keyboard can jump, and only if the camera goes left
  // of the view's centre or changes height, as at a line change.
  const bool soft = !isFirstMeasureOfLine || isKeyboard || (!(corrected.x < viewCentre.x) && corrected.y == viewCentre.y);
  auto move = engine::Tweens::LocalMove(camera, {corrected.x, corrected.y, 0}, soft ? softSeekDuration : jumpSeekDuration);
  move->SetEase(soft ? softSeekEaseType : jumpSeekEaseType);
}

// ---- The position bar and camera placement ----

float SheetZoomAndDrag::HalfViewWidth() const { return CameraExtensions::GetViewHalfSizeInPixels(*sheetCamera).x; }

// Camera x at which the left edges of view and sheet meet: a sheet from -1000 with a half view of
// 300 gives -700.
float SheetZoomAndDrag::GetCameraMinX() const { return scoreObject->GetSheetBounds().x + HalfViewWidth(); }

bool SheetZoomAndDrag::IsCameraLargerThanSheet() const { return 2 * HalfViewWidth() >= scoreObject->GetSheetBounds().width; }

void SheetZoomAndDrag::UpdateHorizontalSlider() {
  if (!sliderPosition.alive() || !scoreObject.alive()) return;
  const float sheetWidth = scoreObject->GetSheetBounds().width;
  // An empty sheet would divide by zero below.
  if (sheetWidth <= 0) return;
  const float minX = GetCameraMinX();
  float value = 0.5f;
  if (!IsCameraLargerThanSheet()) {
    // Maps minX to 0 and -minX to 1, which relies on a sheet centred on x = 0. With minX at -700,
    // a camera at -350 gives 350 / 1400 = 0.25.
    value = std::clamp((sheetCamera->transform().localPosition().x - minX) / (-2 * minX), 0.0f, 1.0f);
  }
  sliderPosition->SetValueWithoutNotify(value);
  const float track = horizontalSliderFillArea.alive() ? horizontalSliderFillArea->rectSize().x : 0;
  // The view's share of the sheet, scaled to the track: 400 * 600 / 2000 = 120.
  const float w = track * 2 * HalfViewWidth() / sheetWidth;
  if (rectPosition.alive()) {
    const float width = std::max(w, kIndicatorMinWidth);
    const Vector2 p = rectPosition->anchoredPosition();
    rectPosition->set_anchoredPosition({w / 2 - w * value, p.y});
    rectPosition->set_sizeDelta({width, rectPosition->sizeDelta().y});
    if (rectPositionRenderer.alive()) {
      // Falls evenly from 300 at width 15 to 200 at width 40, where both branches agree. The 25 is
      // 40 minus kIndicatorMinWidth and must change with it.
      rectPositionRenderer->pixelsPerUnitMultiplier = width < 40 ? (1 - (width - kIndicatorMinWidth) / 25) * 100 + 200 : 200;
    }
  }
  UpdateHorizontalSliderWindow(w, value);
}

void SheetZoomAndDrag::UpdateHorizontalSliderWindow(float windowWidth, float value) {
  const bool shown = !IsCameraLargerThanSheet();
  if (sliderPosition->gameObject().activeSelf() != shown) sliderPosition->gameObject().SetActive(shown);
  if (rectPosition.alive() && rectPosition->gameObject().activeSelf() != shown) rectPosition->gameObject().SetActive(shown);
  if (!rectPositionRenderer.alive()) return;
  engine::Image& indicator = *rectPositionRenderer;
  if (windowWidth != prevWindowWidth_ || value != prevSliderValue_) {
    prevWindowWidth_ = windowWidth;
    prevSliderValue_ = value;
    canFadeOut_ = false;
    if (sliderFadeOutTween_.alive()) sliderFadeOutTween_->Kill();
    sliderFadeOutTween_.reset();
    // A fade-in already running is kept, as restarting it on each change would hold the indicator
    // back during a long scroll.
    if (!sliderFadeInTween_.alive()) {
      auto fade = engine::ComponentTweens::Fade(indicator, 1, kIndicatorFadeIn);
      fade->SetEase(engine::Ease::OutCubic);
      fade->OnComplete([this] {
        sliderFadeInTween_.reset();
        canFadeOut_ = true;
      });
      sliderFadeInTween_ = fade;
    }
  }
  if (canFadeOut_ && !sliderFadeOutTween_.alive()) {
    auto fade = engine::ComponentTweens::Fade(indicator, 0, kIndicatorFadeOut);
    fade->SetEase(engine::Ease::OutCubic);
    fade->OnComplete([this] { sliderFadeOutTween_.reset(); });
    sliderFadeOutTween_ = fade;
  }
}

void SheetZoomAndDrag::HorizontalSlider(float val) {
  if (IsCameraLargerThanSheet()) {
    if (sliderPosition.alive()) sliderPosition->SetValueWithoutNotify(0.5f);
    val = 1;
  }
  const float minX = GetCameraMinX();
  engine::Transform& camera = sheetCamera->transform();
  const Vector3 p = camera.localPosition();
  // With minX at -700, a bar value of 0.25 gives -700 + 350 = -350.
  camera.set_localPosition({minX - val * 2 * minX, p.y, p.z});
}

void SheetZoomAndDrag::ResetCameraPosition() { sheetCamera->transform().set_localPosition({0, 0, 0}); }

void SheetZoomAndDrag::OnNewSheetCreation(const NewSheetCreatedEvent&) {
  // A new score brings its own staff count, and with it its zoom limits.
  UpdateZooms();
  // Aims at the top left corner and lets the bounds correction bring the view back over the sheet.
  // UpdateZooms must come first, because the zoom sets how much the view covers.
  const Rect s = scoreObject->GetSheetBounds();
  const Vector2 corner{s.x, s.y + s.height};
  MoveCameraTo(corner + OffsetToStayInBounds(corner));
}

void SheetZoomAndDrag::AlignLeft() {
  const Vector3 p = sheetCamera->transform().position();
  const Vector2 target{GetCameraMinX(), p.y};
  const Vector2 off = OffsetToStayInBounds(target);
  sheetCamera->transform().set_position({target.x + off.x, target.y + off.y, p.z});
}

}  // namespace melodeck
