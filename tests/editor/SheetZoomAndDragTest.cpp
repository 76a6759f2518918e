/*
 * Checks the zoom, scrolling, dragging and playback following of the sheet view, first through
 * static rules for limits, rounding and skins and then through input to a whole editor scene. Zoom
 * changes are mostly animated, so tests request one, let it settle and only then read the zoom or
 * the cameras. Positions are compared in world space, either the point under a fixed screen
 * position or the camera's own place. The camera bounds manager serves as the measure of whether
 * the view still lies where it may.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/CameraBoundsManager.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SheetZoomAndDrag.h"
#include "editor/support/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogType.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/Events.h"
#include "io/ISheetSkinSwitch.h"
#include "functional/CameraExtensions.h"
#include "player/events/SheetPlayerPlayEvent.h"
#include "player/events/SheetPlayerStopEvent.h"
#include "player/events/SheetPlayingPositionChangedEvent.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/SheetSkinType.h"

using editor_test::EditorScene;
using engine::Vector2;
using engine::Vector3;
using melodeck::SheetZoomAndDrag;
using HitType = melodeck::SheetActionsUtils::PointerHitType;
using State = melodeck::SheetActionsUtils::State;

namespace {

// Taken before and after a zoom at the same screen point, the two results agree only if the zoom
// kept that point in place.
Vector3 WorldUnder(const EditorScene& editor, Vector2 screen) {
  return editor.parts.sheetCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

Vector2 CameraXY(const EditorScene& editor) {
  const Vector3 p = editor.parts.sheetCamera->transform().position();
  return {p.x, p.y};
}

// How far the camera lies outside where it may be.
float OutOfBounds(EditorScene& editor) {
  const Vector2 c = CameraXY(editor);
  // The result is the correction that would bring the view back, so its length is zero within the
  // bounds. The call is not a pure query: a camera lying off the paper is moved onto it.
  return editor.parts.cameraBoundsManager->CalculateOffsetToStayInBounds({c.x, c.y, 0}, 0, 0).magnitude();
}

// Returns at once when nothing is animating. The cap of 300 frames lets a zoom that never ends
// fail in the caller's checks instead of hanging the test.
void SettleZoom(EditorScene& editor) {
  for (int i = 0; i < 300 && editor.parts.sheetZoomAndDrag->IsZoomAnimating(); ++i) editor.Idle();
}

}  // namespace

TEST(SheetZoomAndDragTest, ZoomLimitsFollowTheStaffCount) {
  struct Case {
    int staves;
    float minZoom;
    float defaultZoom;
  };
  // A score without staves gets the same limits as one with a single staff, and 13 and 40 staves
  // share the floor of 0.4.
  for (const Case& c : {Case{0, 0.7f, 1.2f}, Case{1, 0.7f, 1.2f}, Case{2, 0.65f, 1.0f}, Case{4, 0.55f, 0.6f}, Case{5, 0.5f, 0.4f},
                        Case{13, 0.4f, 0.4f}, Case{40, 0.4f, 0.4f}}) {
    SCOPED_TRACE(c.staves);
    const Vector2 limits = SheetZoomAndDrag::ZoomLimitsFor(c.staves);
    EXPECT_FLOAT_EQ(limits.x, c.minZoom);
    EXPECT_FLOAT_EQ(limits.y, c.defaultZoom);
  }
}

TEST(SheetZoomAndDragTest, TheZoomBarShowsTenthsAndTheSkinFollowsTheZoomFraction) {
  struct Rounding {
    float zoom;
    float bar;
  };
  // Halves go to the even tenth: 0.75 becomes 0.8 but 0.65 becomes 0.6, and 1.25 becomes 1.2 but
  // 1.35 becomes 1.4. Plain rounding up of halves would fail on 0.65 and 1.25.
  for (const Rounding& r : {Rounding{0.75f, 0.8f}, Rounding{0.65f, 0.6f}, Rounding{1.25f, 1.2f}, Rounding{1.35f, 1.4f},
                            Rounding{1.04f, 1.0f}, Rounding{0.4f, 0.4f}, Rounding{1.96f, 2.0f}}) {
    EXPECT_FLOAT_EQ(SheetZoomAndDrag::RoundToZoomBar(r.zoom), r.bar) << r.zoom;
  }
  using melodeck::SheetSkinType;
  struct Skin {
    float fraction;
    SheetSkinType skin;
  };
  // Both thresholds belong to the larger skin: 0.19 is still small and 0.2 is medium, 0.69 is
  // still medium and 0.7 is large.
  for (const Skin& s : {Skin{0, SheetSkinType::Small}, Skin{0.19f, SheetSkinType::Small}, Skin{0.2f, SheetSkinType::Medium},
                        Skin{0.69f, SheetSkinType::Medium}, Skin{0.7f, SheetSkinType::Large}, Skin{1, SheetSkinType::Large}}) {
    EXPECT_EQ(SheetZoomAndDrag::SkinForZoomFraction(s.fraction, 0.2f, 0.7f), s.skin) << s.fraction;
  }
}

TEST(SheetZoomAndDragTest, TheZoomAndTheSkinOfTheScene) {
  EditorScene editor;
  SheetZoomAndDrag& zoom = *editor.parts.sheetZoomAndDrag;
  // The test score's three staves: 0.6 to 2, at 0.8 a fraction of 1/7: the small skin.
  EXPECT_FLOAT_EQ(zoom.zoom(), 0.8f);
  EXPECT_EQ(zoom.lastSheetSkinType(), melodeck::SheetSkinType::Small);
  // The size is inverse to the zoom, so twice the zoom shows half the height. The overlay camera
  // has to share it, or its contents would not line up with the sheet.
  EXPECT_FLOAT_EQ(editor.parts.sheetCamera->orthographicSize(), 512 / 0.8f * melodeck::MelodeckScene::kSheetScale);
  EXPECT_FLOAT_EQ(editor.parts.overlayCamera->orthographicSize(), editor.parts.sheetCamera->orthographicSize());
  // Beyond the limits a request is clamped; the zoom bar follows in tenths.
  zoom.OnZoomSliderValueChange(1.9f);
  SettleZoom(editor);
  EXPECT_FLOAT_EQ(zoom.zoom(), 1.9f);
  // In the range 0.6 to 2 the zoom 1.9 is a fraction of 1.3 / 1.4, about 0.93, far enough up for
  // the large skin.
  EXPECT_EQ(zoom.lastSheetSkinType(), melodeck::SheetSkinType::Large);
  // Three more steps from 1.9 would pass the upper limit, so the zoom stops at 2.
  for (int i = 0; i < 3; ++i) zoom.IncreaseZoom();
  SettleZoom(editor);
  EXPECT_FLOAT_EQ(zoom.zoom(), 2.0f);
  EXPECT_FLOAT_EQ(zoom.sliderZoom->value(), 2.0f);
  // The zoom bar's zoom-out icon goes to the smallest zoom.
  const auto& zoomOut = dynamic_cast<const engine::RectTransform&>(engine::GameObject::Find("Zoom Out")->transform());
  const auto corners = zoomOut.GetWorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so half their sum is the icon's centre, which the UI
  // camera turns into the screen point to click.
  const Vector3 icon = editor.parts.uiCamera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
  editor.Click({icon.x, icon.y});
  SettleZoom(editor);
  EXPECT_FLOAT_EQ(zoom.zoom(), 0.6f);
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

// The export forces its skin through the zoom controller, which so knows the skin shown.
TEST(SheetZoomAndDragTest, TheExportSwitchesTheSkinThroughTheZoomController) {
  EditorScene editor;
  SheetZoomAndDrag& zoom = *editor.parts.sheetZoomAndDrag;
  ASSERT_EQ(zoom.lastSheetSkinType(), melodeck::SheetSkinType::Small);
  melodeck::ISheetSkinSwitch& skins = zoom;
  // Forces the skin without touching the zoom, which stays at 0.8. The controller's record and the
  // drawn score's configuration must both show the new skin.
  skins.SkinSheet(melodeck::SheetSkinType::Large);
  EXPECT_EQ(zoom.lastSheetSkinType(), melodeck::SheetSkinType::Large);
  EXPECT_EQ(editor.parts.scoreObject->DynamicValuesConfig.SkinType, melodeck::SheetSkinType::Large);
  // A zoom step whose skin is the small one puts it back, since the controller saw the change.
  zoom.OnZoomSliderValueChange(0.7f);
  SettleZoom(editor);
  // The zoom 0.7 is a fraction of 0.1 / 1.4, about 0.07, which calls for the small skin. Had the
  // controller still recorded the small one, it would see no change and the large skin would stay.
  EXPECT_EQ(zoom.lastSheetSkinType(), melodeck::SheetSkinType::Small);
  EXPECT_EQ(editor.parts.scoreObject->DynamicValuesConfig.SkinType, melodeck::SheetSkinType::Small);
}

// The jump to the default zoom lands in its first step, also in a frame without time.
TEST(SheetZoomAndDragTest, TheDefaultZoomJumpLandsAtOnce) {
  EditorScene editor;
  SheetZoomAndDrag& zoom = *editor.parts.sheetZoomAndDrag;
  // One step takes the zoom from 0.8 to 1, so that the jump back has a distance to cover.
  zoom.IncreaseZoom();
  SettleZoom(editor);
  ASSERT_FLOAT_EQ(zoom.zoom(), 1.0f);
  // With no time passing, an animation that moves by elapsed time would stay at 1. The single
  // direct update must therefore set the default zoom itself.
  editor.CurrentFrame().deltaTime = 0;
  zoom.UpdateZooms();
  EXPECT_FLOAT_EQ(zoom.zoom(), 0.8f);
}

TEST(SheetZoomAndDragTest, BoundsOffsets) {
  EditorScene editor;
  SheetZoomAndDrag& zoom = *editor.parts.sheetZoomAndDrag;
  melodeck::CameraBoundsManager& bounds = *editor.parts.cameraBoundsManager;
  zoom.OnZoomSliderValueChange(2);
  SettleZoom(editor);
  // Bounds and half view are read after the zoom has settled, because the half view depends on the
  // zoom.
  const engine::Rect s = editor.parts.scoreObject->GetSheetBounds();
  const Vector2 half = melodeck::CameraExtensions::GetViewHalfSizeInPixels(*editor.parts.sheetCamera);
  const float right = s.x + s.width, top = s.y + s.height;
  // Centred across the paper, with the upper edge of the view one unit below the paper's top: top
  // - half.y - 1 + half.y = top - 1.
  const Vector3 inside{s.x + s.width / 2, top - half.y - 1, 0};
  EXPECT_LT(bounds.CalculateOffsetToStayInBounds(inside, 0, 0).magnitude(), 1e-4f);
  // The view's right edge would stand 0.75 beyond the paper, so the correction is -0.75 across and
  // nothing up or down.
  const Vector2 past = bounds.CalculateOffsetToStayInBounds({right - half.x + 0.75f, inside.y, 0}, 0, 0);
  EXPECT_NEAR(past.x, -0.75f, 1e-3f);
  EXPECT_NEAR(past.y, 0, 1e-4f);
  // With its centre on the paper's top edge the view sticks out by half its height, which is the
  // correction downwards.
  const Vector2 above = bounds.CalculateOffsetToStayInBounds({inside.x, top, 0}, 0, 0);
  EXPECT_NEAR(above.y, -half.y, 1e-3f);
  // A camera outside the paper is brought onto it first.
  editor.parts.sheetCamera->transform().set_position({right + 50, top + 50, -10});
  (void)bounds.CalculateOffsetToStayInBounds(inside, 0, 0);
  // The returned offset is dropped here because the effect on the camera is what counts: it goes
  // from 50 units outside to exactly the paper's corner.
  EXPECT_FLOAT_EQ(editor.parts.sheetCamera->transform().position().x, right);
  EXPECT_FLOAT_EQ(editor.parts.sheetCamera->transform().position().y, top);

  // Zoomed out, the paper is narrower than the view: it is centred on x = 0 from any camera place.
  zoom.ZoomOut();
  SettleZoom(editor);
  editor.Idle(2);
  // The correction depends on the asked position and not on where the camera stands: 0 needs none,
  // and 1.5 is sent back by -1.5, for all three camera places.
  for (float cameraX : {-3.0f, 0.0f, 4.0f}) {
    editor.parts.sheetCamera->transform().set_position({cameraX, inside.y, -10});
    EXPECT_NEAR(bounds.CalculateOffsetToStayInBounds({0, inside.y, 0}, 0, 0).x, 0, 1e-4f) << cameraX;
    EXPECT_NEAR(bounds.CalculateOffsetToStayInBounds({1.5f, inside.y, 0}, 0, 0).x, -1.5f, 1e-4f) << cameraX;
  }
}

TEST(SheetZoomAndDragTest, ControlWheelZoomKeepsThePointUnderThePointer) {
  EditorScene editor;
  SheetZoomAndDrag& zoom = *editor.parts.sheetZoomAndDrag;
  const Vector2 pointer{900, 300};
  editor.MoveMouse(pointer);
  // Has to be read before the wheel turns, while the old zoom still applies.
  const Vector3 before = WorldUnder(editor, pointer);
  editor.KeyDown(engine::KeyCode::LeftControl);
  editor.Scroll(0.6f);
  SettleZoom(editor);
  // The wheel amount is added to the zoom: 0.8 + 0.6 = 1.4.
  EXPECT_FLOAT_EQ(zoom.zoom(), 1.4f);
  const Vector3 after = WorldUnder(editor, pointer);
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  editor.KeyUp(engine::KeyCode::LeftControl);
}

TEST(SheetZoomAndDragTest, WheelScrollingIsClampedAtOnce) {
  EditorScene editor;
  editor.MoveMouse({640, 300});
  const float y = CameraXY(editor).y;
  editor.Scroll(-0.5f);
  EXPECT_LT(CameraXY(editor).y, y);
  // Checked after every single scroll, without idle frames between, so a view that overshoots and
  // is pulled back later would be noticed.
  for (int i = 0; i < 20; ++i) {
    editor.Scroll(-5);
    EXPECT_LT(OutOfBounds(editor), 1e-3f);
  }
  // One large turn the other way tests the opposite edge.
  editor.Scroll(50);
  EXPECT_LT(OutOfBounds(editor), 1e-3f);
}

// A fling glides on after the release, loses what would turn it back at the edge and comes to
// rest inside the bounds; while it glides the sheet takes no presses.
TEST(SheetZoomAndDragTest, AFlingGlidesAndSettlesInBounds) {
  EditorScene editor;
  SheetZoomAndDrag& zoom = *editor.parts.sheetZoomAndDrag;
  zoom.OnZoomSliderValueChange(1.5f);
  SettleZoom(editor);
  Vector2 p = editor.MeasureOnScreen(1, 0, 0.5f, 0.5f);
  editor.MoveMouse(p);
  editor.MouseDown(0);
  // Eight moves of 60 pixels pull the sheet 480 pixels to the right, so the camera, and with it
  // the glide, runs to the left and has a negative x.
  for (int i = 0; i < 8; ++i) {
    p.x += 60;
    editor.MoveMouse(p);
  }
  ASSERT_TRUE(zoom.isDraggingSheet());
  editor.MouseUp(0);
  ASSERT_GT(zoom.inertiaPercent(), 0);
  const float releasedX = zoom.inertiaMove().x;
  ASSERT_LT(releasedX, 0);
  const auto& hits = *editor.parts.pointerHitCalculator;
  EXPECT_FALSE(zoom.IsSheetInteractable());
  // The point lies over a note, yet during the glide the hit test reports a valid hit on nothing,
  // so a press cannot grab the note.
  auto hit = const_cast<melodeck::PointerHitCalculator&>(hits).CalculatePointerHit(State::Select, WorldUnder(editor, editor.NoteOnScreen(1, 0, 0)));
  EXPECT_TRUE(hit.IsValid);
  EXPECT_EQ(hit.PointerHitType, HitType::SheetNothing);
  // Set when the glide still has strength but no sideways motion left, which shows that the edge
  // took that part away instead of reversing it.
  bool lostTheReversingPart = false;
  for (int i = 0; i < 200; ++i) {
    editor.Idle();
    EXPECT_LE(zoom.inertiaMove().x, 0) << "the glide never turns back";
    if (zoom.inertiaPercent() > 0 && zoom.inertiaMove().x == 0) lostTheReversingPart = true;
  }
  EXPECT_TRUE(lostTheReversingPart);
  EXPECT_LT(OutOfBounds(editor), 1e-3f);
  EXPECT_FALSE(zoom.IsSheetMoving());
}

TEST(SheetZoomAndDragTest, ADoubleClickTogglesBetweenTheLargestAndTheSmallestZoom) {
  EditorScene editor;
  SheetZoomAndDrag& zoom = *editor.parts.sheetZoomAndDrag;
  const Vector2 p = editor.MeasureOnScreen(1, 0, 0.5f, 0.5f);
  // A place beside the sheet, where a press hits nothing; the assertion below confirms this, since
  // double-click zooming depends on it.
  editor.MoveMouse({10, 790});
  editor.Click({10, 790});
  // The pause keeps this click from pairing with the next one as a double click.
  editor.Idle(40);
  ASSERT_EQ(editor.Actions().originalPointerHit.PointerHitType, HitType::SheetNothing);
  // A press held half a second or longer is no first click.
  editor.MoveMouse({10, 790});
  editor.MouseDown(0);
  // At 60 frames a second 31 frames last about 0.52 seconds, just over the limit. The click after
  // it then stands alone and the zoom stays at 0.8.
  editor.Idle(31);
  editor.MouseUp(0);
  editor.Click({10, 790});
  SettleZoom(editor);
  EXPECT_FLOAT_EQ(zoom.zoom(), 0.8f);
  editor.Idle(40);
  editor.Click({10, 790});
  // From 0.8 the double click goes to the largest zoom, and from there the next one goes to the
  // smallest.
  editor.Click({10, 790});
  SettleZoom(editor);
  EXPECT_FLOAT_EQ(zoom.zoom(), zoom.maxZoom);
  editor.Idle(40);
  editor.Click({10, 790});
  editor.Click({10, 790});
  SettleZoom(editor);
  EXPECT_FLOAT_EQ(zoom.zoom(), zoom.minZoom);
  // On a measure there is no double-click zoom.
  editor.Idle(40);
  editor.Click(p);
  editor.Click(p);
  SettleZoom(editor);
  EXPECT_FLOAT_EQ(zoom.zoom(), zoom.minZoom);
}

TEST(SheetZoomAndDragTest, APinchZoomsAboutItsMidpoint) {
  EditorScene editor;
  SheetZoomAndDrag& zoom = *editor.parts.sheetZoomAndDrag;
  engine::Touch a, b;
  a.fingerId = 0;
  b.fingerId = 1;
  // The fingers start 200 pixels apart.
  a.position = {500, 400};
  b.position = {700, 400};
  a.phase = b.phase = engine::TouchPhase::Began;
  editor.Touch({a, b});
  a.phase = engine::TouchPhase::Stationary;
  b.phase = engine::TouchPhase::Moved;
  // Less than twice the drag threshold apart: no zoom yet.
  b.position.x = 715;
  editor.Touch({a, b});
  // Ten idle frames would bring out any zoom that the extra 15 pixels had started.
  editor.Idle(10);
  EXPECT_FLOAT_EQ(zoom.zoom(), 0.8f);
  // At 20 extra pixels the pinch begins, and this distance becomes the one that the zoom is
  // measured from.
  b.position.x = 720;
  editor.Touch({a, b});
  b.position.x = 900;
  // The middle between the fingers at 500 and 900, where the second one ends up.
  const Vector2 mid{700, 400};
  const Vector3 before = WorldUnder(editor, mid);
  editor.Touch({a, b});
  SettleZoom(editor);
  // Counts 900 - 720 = 180 pixels and not the full 200 since the touch began, so the zoom does not
  // jump when the threshold is passed.
  EXPECT_FLOAT_EQ(zoom.zoom(), 0.8f + 180 * zoom.zoomPerFingerDistance);
  const Vector3 after = WorldUnder(editor, mid);
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  a.phase = b.phase = engine::TouchPhase::Ended;
  editor.Touch({a, b});
  editor.Touch({});
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

// While playing, a drag of the view stops its following the play marker until the follow button.
TEST(SheetZoomAndDragTest, ADragDuringPlaybackStopsFollowingUntilTheFollowButton) {
  EditorScene editor;
  SheetZoomAndDrag& zoom = *editor.parts.sheetZoomAndDrag;
  // The event alone puts the view into its playing state; no player has to run.
  melodeck::Events::Raise(melodeck::SheetPlayerPlayEvent{});
  ASSERT_TRUE(zoom.IsFollowingPlayback());
  Vector2 p = editor.MeasureOnScreen(1, 0, 0.5f, 0.5f);
  editor.MoveMouse(p);
  editor.MouseDown(0);
  for (int i = 0; i < 4; ++i) {
    p.y += 20;
    editor.MoveMouse(p);
  }
  editor.MouseUp(0);
  EXPECT_FALSE(zoom.IsFollowingPlayback());
  // A move of the play marker is not followed now, unless it came from the keyboard.
  editor.Idle(120);
  melodeck::SheetPlayingPositionChangedEvent moved;
  // The transform of measure 6 serves as the play marker, far enough along the sheet that
  // following it must move the camera.
  moved.PlayingCursor = &editor.parts.scoreObject->GetMeasure(0, 6).transform();
  moved.MeasureObject = &editor.parts.scoreObject->GetMeasure(0, 6);
  const Vector2 rest = CameraXY(editor);
  melodeck::Events::Raise(moved);
  editor.Idle(60);
  // Compared exactly: the camera may not move at all.
  EXPECT_EQ(CameraXY(editor), rest);
  zoom.AutoScrollButton->onClick.Invoke();
  EXPECT_TRUE(zoom.IsFollowingPlayback());
  // The very same event as before now moves the camera, so the difference comes from the follow
  // button alone.
  melodeck::Events::Raise(moved);
  editor.Idle(60);
  EXPECT_FALSE(CameraXY(editor) == rest);
  melodeck::Events::Raise(melodeck::SheetPlayerStopEvent{});
  EXPECT_FALSE(zoom.isSheetPlayerPlaying());
}

TEST(SheetZoomAndDragTest, ThePositionBarReadsAHalfOnANarrowSheet) {
  EditorScene editor;
  SheetZoomAndDrag& zoom = *editor.parts.sheetZoomAndDrag;
  zoom.OnZoomSliderValueChange(2);
  SettleZoom(editor);
  editor.Idle(2);
  // At the largest zoom the sheet is wider than the view, so there is something to scroll and the
  // bar is shown.
  EXPECT_TRUE(zoom.sliderPosition->gameObject().activeSelf());
  // The bar places the camera from the sheet's left edge to its right edge and reads it back.
  for (float value : {0.0f, 0.25f, 1.0f}) {
    // The camera is placed first, and the idle frames let the bar take its value from it, so the
    // check covers both directions.
    zoom.HorizontalSlider(value);
    editor.Idle(2);
    EXPECT_NEAR(zoom.sliderPosition->value(), value, 1e-4f);
  }
  const engine::Rect sheet = editor.parts.scoreObject->GetSheetBounds();
  const float halfView = melodeck::CameraExtensions::GetViewHalfSizeInPixels(*editor.parts.sheetCamera).x;
  // The loop ended at 1, which puts the right edge of the view, not its centre, on the sheet's
  // right edge.
  EXPECT_NEAR(CameraXY(editor).x, sheet.x + sheet.width - halfView, 1e-3f);
  zoom.ZoomOut();
  SettleZoom(editor);
  editor.Idle(2);
  // With the whole width in view the sheet is centred, so the bar reads the middle and is hidden.
  EXPECT_FLOAT_EQ(zoom.sliderPosition->value(), 0.5f);
  EXPECT_FALSE(zoom.sliderPosition->gameObject().activeSelf());
}
