/*
 * Feeds simulated mouse and touch input through the event system and compares the events that
 * objects record, in order. `Recorder` components log what they receive, while `Plain` graphics
 * serve as raycast targets. Further tests call raycasting, event dispatch and the graphic registry
 * directly, without going through an input module. Most scenes need a `Step` after they are built,
 * before pointer input is sent or masks and cameras are relied on.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using ui_test::Recorder;
using ui_test::UIFixture;

namespace {

using Events = std::vector<std::string>;

TEST(EventSystemTest, EnterDownUpClickExitWithoutDoubledEvents) {
  UIFixture ui;
  Events log;
  auto& button = ui.Rect("button", 100, 100, 200, 40);
  auto* b = button.gameObject().AddComponent<Recorder>();
  // With a shared log, entries carry the object's name as a prefix; the other tests read the
  // recorder's own `events`, which have none.
  b->shared = &log;
  auto& label = ui.Rect("label", 10, 10, 100, 20, &button);
  label.gameObject().AddComponent<ui_test::Plain>();
  ui.Step();

  ui.MoveMouse(150, 110);  // over the button
  // The label is a child of the button, so moving onto it is neither an exit nor a second enter
  // for the button. The press then starts on the label, which handles nothing, and passes up to
  // the button.
  ui.MoveMouse(120, 115);  // over its label: still inside the button
  ui.Press();
  ui.Release();
  ui.MoveMouse(500, 500);  // away
  EXPECT_EQ(log, (Events{"button:enter", "button:down", "button:potential", "button:up", "button:click1", "button:exit"}));
  EXPECT_EQ(ui.eventSystem->IsPointerOverGameObject(), false);
}

TEST(EventSystemTest, PressReleasedElsewhereGivesNoClick) {
  UIFixture ui;
  auto* a = ui.Rect("a", 0, 0, 100, 100).gameObject().AddComponent<Recorder>();
  auto* b = ui.Rect("b", 200, 0, 100, 100).gameObject().AddComponent<Recorder>();
  ui.Step();
  ui.MoveMouse(50, 50);
  ui.Press();
  // Set directly on the input rather than with `MoveMouse`, so that the jump to the other object
  // and the release are processed together.
  ui.input->mouse = {250, 50, 0};
  ui.Release();
  EXPECT_EQ(std::count(a->events.begin(), a->events.end(), "click1"), 0);
  EXPECT_EQ(std::count(b->events.begin(), b->events.end(), "click1"), 0);
  // The second object does notice the pointer arriving, so its missing click comes from the press
  // having begun elsewhere and not from the pointer missing it.
  EXPECT_EQ(b->events.front(), "enter");
}

TEST(EventSystemTest, DragStartsOnlyPastTheThreshold) {
  UIFixture ui;
  ui.eventSystem->pixelDragThreshold = 10;
  auto* target = ui.Rect("target", 0, 0, 400, 400).gameObject().AddComponent<Recorder>();
  auto* drop = ui.Rect("drop", 500, 0, 100, 100).gameObject().AddComponent<Recorder>();
  ui.Step();
  ui.MoveMouse(100, 100);
  ui.Press();
  ui.MoveMouse(106, 106);  // 8.5 px: below the threshold
  EXPECT_EQ(std::count(target->events.begin(), target->events.end(), "begin"), 0);
  // The distance counts from the press position, not from the last move: (106, 106) is only about
  // 7.2 px away, but (100, 100) is 10. Reaching the threshold exactly is enough to start the drag.
  ui.MoveMouse(110, 100);  // exactly 10 px from the press
  EXPECT_EQ(std::count(target->events.begin(), target->events.end(), "begin"), 1);
  ui.MoveMouse(550, 50);
  ui.Release();
  // Looks at the last four events, since the number of drag events before them is not what matters
  // here. The target, not the object under the pointer, receives the final drag, up and end; the
  // other object receives the drop.
  Events tail(target->events.end() - 4, target->events.end());
  EXPECT_EQ(tail, (Events{"exit", "drag", "up", "end"})) << "released over another object: no click, an end drag";
  EXPECT_EQ(std::count(drop->events.begin(), drop->events.end(), "drop"), 1);
  EXPECT_EQ(std::count(target->events.begin(), target->events.end(), "click1"), 0);
}

TEST(EventSystemTest, QuickSecondPressCountsAsDoubleClick) {
  UIFixture ui;
  auto* r = ui.Rect("r", 0, 0, 100, 100).gameObject().AddComponent<Recorder>();
  ui.Step();
  ui.Click(50, 50);
  // The pointer stays where the click left it, so these presses hit the same object. The second
  // follows at once and counts as 2; after the half-second pause the count starts again at 1.
  ui.Press();
  ui.Release();
  ui.Step(30);  // half a second later
  ui.Press();
  ui.Release();
  std::vector<std::string> clicks;
  // `rfind` with position 0 matches only at the start of the string, so this keeps the click
  // entries, whatever their count, and drops enter, down and the rest.
  for (auto& e : r->events)
    if (e.rfind("click", 0) == 0) clicks.push_back(e);
  EXPECT_EQ(clicks, (Events{"click1", "click2", "click1"}));
}

// `glass` comes after `back` and covers it completely, but is no raycast target, so it neither
// appears in the hits nor blocks those behind it. A child is drawn over its parent, so `front`
// precedes `back`.
TEST(EventSystemTest, RaycastOrdersByDepthAndHonoursTargetsGroupsAndMasks) {
  UIFixture ui;
  auto& back = ui.Rect("back", 0, 0, 300, 300);
  back.gameObject().AddComponent<ui_test::Plain>();
  auto& front = ui.Rect("front", 0, 0, 100, 100, &back);
  front.gameObject().AddComponent<ui_test::Plain>();
  auto& glass = ui.Rect("glass", 0, 0, 300, 300);
  glass.gameObject().AddComponent<ui_test::Plain>()->set_raycastTarget(false);
  ui.Step();

  PointerEventData data(ui.eventSystem);
  data.position = {50, 50};
  std::vector<RaycastResult> hits;
  ui.eventSystem->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.get(), &front.gameObject());
  EXPECT_EQ(hits[1].gameObject.get(), &back.gameObject());
  EXPECT_EQ(GraphicRaycaster::TopmostGraphicUnder(*ui.canvas, {50, 50}, nullptr), front.gameObject().GetComponent<Graphic>());
  EXPECT_EQ(GraphicRaycaster::TopmostGraphicUnder(*ui.canvas, {900, 50}, nullptr), nullptr);

  auto* group = back.gameObject().AddComponent<CanvasGroup>();
  // The group sits on the parent yet removes the child from the hits as well. `hits` is reused
  // without clearing it, so `RaycastAll` has to replace the old contents for the empty check to
  // hold.
  group->blocksRaycasts = false;
  ui.eventSystem->RaycastAll(data, hits);
  EXPECT_TRUE(hits.empty());
  group->blocksRaycasts = true;

  // A mask clips what lies outside it.
  auto& viewport = ui.Rect("viewport", 400, 0, 100, 100);
  viewport.gameObject().AddComponent<RectMask2D>();
  // The row is 300 high in a 100 high viewport. At (450, 150) the pointer is within the row's
  // rectangle but above the mask, so there is no hit; at (450, 50) it is within both.
  auto& row = ui.Rect("row", 0, 0, 100, 300, &viewport);
  row.gameObject().AddComponent<ui_test::Plain>();
  // Spans y 200 to 250, entirely above the viewport, so the mask marks its graphic as culled
  // instead of merely trimming it.
  auto& outside = ui.Rect("outside", 0, 200, 100, 50, &viewport);
  auto* culled = outside.gameObject().AddComponent<ui_test::Plain>();
  ui.Step();
  data.position = {450, 150};
  ui.eventSystem->RaycastAll(data, hits);
  EXPECT_TRUE(hits.empty()) << "the row continues above the viewport, but is clipped there";
  data.position = {450, 50};
  ui.eventSystem->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(culled->culled());
}

TEST(EventSystemTest, PressOnAnotherObjectDeselectsAndHandlersReceiveSelection) {
  UIFixture ui;
  auto* a = ui.Rect("a", 0, 0, 100, 100).gameObject().AddComponent<Recorder>();
  // A `Plain` graphic accepts the press but does not take the selection, so the old selection is
  // dropped and nothing replaces it.
  ui.Rect("b", 200, 0, 100, 100).gameObject().AddComponent<ui_test::Plain>();
  ui.Step();
  ui.eventSystem->SetSelectedGameObject(&a->gameObject());
  EXPECT_EQ(a->events.back(), "select");
  ui.Click(250, 50);
  EXPECT_EQ(a->events.back(), "deselect");
  EXPECT_EQ(ui.eventSystem->currentSelectedGameObject(), nullptr);
}

TEST(EventSystemTest, TouchPressAndReleaseEnterAndExit) {
  UIFixture ui;
  auto* r = ui.Rect("r", 0, 0, 100, 100).gameObject().AddComponent<Recorder>();
  // Parks the mouse away from the rectangle, so that its hovering adds no enter or exit to the
  // events caused by the touch.
  ui.MoveMouse(900, 700);
  Touch t;
  t.fingerId = 0;
  t.position = {50, 50};
  t.phase = TouchPhase::Began;
  ui.input->touches = {t};
  ui.Step();
  // Pointers are told apart by id; for a touch this is the finger id, here 0.
  EXPECT_TRUE(ui.eventSystem->IsPointerOverGameObject(0));
  ui.input->touches[0].phase = TouchPhase::Stationary;
  ui.Step();
  ui.input->touches[0].phase = TouchPhase::Ended;
  ui.Step();
  // A lifted finger no longer hovers, so the touch must end with an exit after the click, unlike a
  // mouse that stays over the object.
  ui.input->touches.clear();
  ui.Step();
  EXPECT_EQ(r->events, (Events{"enter", "down", "potential", "up", "click1", "exit"}));
}

TEST(EventSystemTest, NoEventsWithoutFocusAndModulesAreReplaceable) {
  UIFixture ui;
  auto* r = ui.Rect("r", 0, 0, 100, 100).gameObject().AddComponent<Recorder>();
  ui.Step();
  Application::SetFocused(false);
  ui.Click(50, 50);
  EXPECT_TRUE(r->events.empty());
  // Focus is application-wide state, not part of the fixture, so it has to be restored before the
  // rest of this test and those that follow.
  Application::SetFocused(true);

  // Counts its calls and ignores the input, so once it is the current module, clicks reach no
  // object.
  struct Custom : BaseInputModule {
    int processed = 0;
    void Process() override { ++processed; }
  };
  ui.module->set_enabled(false);
  auto* custom = ui.eventSystem->gameObject().AddComponent<Custom>();
  ui.Step(3);
  EXPECT_EQ(ui.eventSystem->currentInputModule(), custom);
  // Three frames ran, but the check asks for two, which allows one frame for switching modules.
  EXPECT_GE(custom->processed, 2);
  ui.Click(50, 50);
  EXPECT_TRUE(r->events.empty());
}

// Calls the dispatch functions directly, so no frame is needed. The search starts at the child,
// which has no handler, and returns the parent that handled the event. The recorded count is 0
// because this event data was made by hand and saw no press.
TEST(EventSystemTest, ExecuteHierarchyFindsTheFirstHandlingParent) {
  UIFixture ui;
  auto& parent = ui.Rect("parent", 0, 0, 100, 100);
  auto* handler = parent.gameObject().AddComponent<Recorder>();
  auto& child = ui.Rect("child", 0, 0, 10, 10, &parent);
  PointerEventData data(ui.eventSystem);
  EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(&child.gameObject(), data, ExecuteEvents::PointerClick), &parent.gameObject());
  EXPECT_EQ(handler->events, (Events{"click0"}));
  // A disabled component does not count as a handler, so the search up the hierarchy comes back
  // empty.
  handler->set_enabled(false);
  EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(&child.gameObject()), nullptr);
}

}  // namespace

namespace {

TEST(EventSystemTest, ReparentedGraphicsMoveToTheirNewCanvas) {
  UIFixture ui;
  auto* other = GameObject::CreateWith<RectTransform>("Other Canvas");
  auto* otherCanvas = other->AddComponent<Canvas>();
  other->AddComponent<GraphicRaycaster>();
  auto& r = ui.Rect("moving", 0, 0, 100, 100);
  auto* g = r.gameObject().AddComponent<ui_test::Plain>();
  EXPECT_EQ(g->canvas(), ui.canvas);
  // The graphic's canvas and the registry follow the change of parent at once, with no frame in
  // between. It was the sole graphic on the old canvas, whose list must therefore become empty and
  // not keep a stale entry.
  r.SetParent(&other->transform(), false);
  EXPECT_EQ(g->canvas(), otherCanvas);
  EXPECT_TRUE(GraphicRegistry::GetGraphicsForCanvas(ui.canvas).empty());
  EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(otherCanvas).size(), 1u);
}

}  // namespace

namespace {

// An overlay canvas (a dialog's blocker) lies over canvases drawn through a camera, so it takes
// the pointer before their buttons, also when those come first in the hierarchy.
TEST(EventSystemTest, OverlayCanvasHitsComeBeforeCameraCanvasHits) {
  UIFixture ui;
  auto* cameraObject = GameObject::Create("UI Camera");
  cameraObject->transform().set_position({0, 0, -1000});
  auto* camera = cameraObject->AddComponent<Camera>();
  // Even with a depth of 10, the camera's canvas does not come before the overlay in the final
  // order of hits.
  camera->set_depth(10);
  auto* root = GameObject::CreateWith<RectTransform>("Camera Canvas");
  auto* cameraCanvas = root->AddComponent<Canvas>();
  cameraCanvas->renderMode = RenderMode::ScreenSpaceCamera;
  cameraCanvas->worldCamera = camera;
  cameraCanvas->planeDistance = 100;
  root->AddComponent<GraphicRaycaster>();
  auto& button = ui.Rect("button", 0, 0, 1280, 800, &root->transform());
  button.gameObject().AddComponent<ui_test::Plain>();
  ui.Step();

  PointerEventData data(ui.eventSystem);
  data.position = {640, 400};
  std::vector<RaycastResult> hits;
  ui.eventSystem->RaycastAll(data, hits);
  // Establishes that the button can be hit through the camera at all; otherwise the later order
  // could not be told from a button that is out of view.
  ASSERT_EQ(hits.size(), 1u) << "the camera canvas is hit without the overlay";

  ui.Rect("blocker", 0, 0, 1280, 800).gameObject().AddComponent<ui_test::Plain>();
  ui.Step();
  ui.eventSystem->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "blocker");
  EXPECT_EQ(hits[1].gameObject->name(), "button");
}

}  // namespace
