/*
 * Checks UI helpers against a live canvas: hit testing by a custom raycaster, small setters for
 * graphics and rectangles, event trigger listeners, and the routine that sends a scroll view back
 * to its top. The raycaster tests overlap two graphics and set their depths by hand, so the
 * expected winner depends on depth and not on creation order. The scroll tests start a routine and
 * step frames until its handle reports done. Layout has to be stepped once in each fixture before
 * positions can be relied on.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UITestSupport.h"
#include "functional/CustomGraphicRaycaster.h"
#include "functional/GraphicExtensions.h"
#include "functional/RectTransformExtensions.h"

using namespace melodeck;

namespace {

class CustomGraphicRaycasterTest : public ::testing::Test {
 protected:
  // The canvas renders through its own camera, which the raycaster needs to turn a screen point
  // into a hit. The point 250,250 lies in both rectangles and 50,50 in neither. The step and the
  // forced canvas update come last so that the layout exists before the first cast.
  CustomGraphicRaycasterTest() {
    auto* cam = engine::GameObject::Create("Dialog Camera");
    camera = cam->AddComponent<engine::Camera>();
    cam->transform().set_position({0, 0, -10});
    ui.canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    ui.canvas->worldCamera = camera;
    raycaster = ui.canvas->gameObject().AddComponent<CustomGraphicRaycaster>();
    low = ui.Rect("low", 100, 100, 300, 300).gameObject().AddComponent<ui_test::Plain>();
    high = ui.Rect("high", 200, 200, 300, 300).gameObject().AddComponent<ui_test::Plain>();
    ui.Step();
    engine::Canvas::ForceUpdateCanvases();
  }
  // Starts the list with two placeholder results, because the raycaster has to append to what
  // other raycasters found. The placeholders are removed again, so callers see just the new hits.
  std::vector<engine::RaycastResult> Cast(float x, float y) {
    engine::PointerEventData data(ui.eventSystem);
    data.position = {x, y};
    std::vector<engine::RaycastResult> results(2);  // two earlier hits of other raycasters
    raycaster->Raycast(data, results);
    results.erase(results.begin(), results.begin() + 2);
    return results;
  }

  ui_test::UIFixture ui;
  engine::Camera* camera = nullptr;
  CustomGraphicRaycaster* raycaster = nullptr;
  ui_test::Plain* low = nullptr;
  ui_test::Plain* high = nullptr;
};

TEST_F(CustomGraphicRaycasterTest, ReportsOnlyTheDeepestGraphicUnderThePointer) {
  // The first argument is the depth. The graphic created first gets the larger one, so picking the
  // later sibling would fail here.
  low->SetCanvasState(7, false, 1);
  high->SetCanvasState(5, false, 1);
  auto hits = Cast(250, 250);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject.get(), &low->gameObject());
  EXPECT_EQ(hits[0].depth, 7);
  // The index counts the two results already in the list, so the first new hit gets 2.
  EXPECT_EQ(hits[0].index, 2.0f);
  EXPECT_EQ(hits[0].module, raycaster);
  EXPECT_GT(hits[0].distance, 0.0f);
  ASSERT_TRUE(raycaster->LastRaycastResult.has_value());
  EXPECT_EQ(raycaster->LastRaycastResult->gameObject.get(), &low->gameObject());

  // The graphic with the greater depth, 7, no longer accepts raycasts, so the one at depth 5 has
  // to be reported.
  high->set_raycastTarget(false);
  low->SetCanvasState(5, false, 1);
  high->SetCanvasState(7, false, 1);
  EXPECT_EQ(Cast(250, 250)[0].gameObject.get(), &low->gameObject());
}

TEST_F(CustomGraphicRaycasterTest, NothingUnderThePointerClearsTheLastResult) {
  ASSERT_EQ(Cast(250, 250).size(), 1u);
  EXPECT_TRUE(Cast(50, 50).empty());
  EXPECT_FALSE(raycaster->LastRaycastResult.has_value());
  // Sets the last result again, so that the next cast has something to leave in place.
  ASSERT_EQ(Cast(250, 250).size(), 1u);
  EXPECT_TRUE(Cast(-5, 50).empty());  // off the camera's view: the last result stays
  EXPECT_TRUE(raycaster->LastRaycastResult.has_value());
}

TEST_F(CustomGraphicRaycasterTest, ACanvasWithoutACameraCannotHitTest) {
  // A missing camera raises an error instead of giving an empty hit list.
  ui.canvas->worldCamera.reset();
  EXPECT_THROW(Cast(250, 250), engine::MissingReferenceException);
}

TEST_F(CustomGraphicRaycasterTest, GraphicAndRectHelpers) {
  low->set_color({0.1f, 0.2f, 0.3f, 1});
  GraphicExtensions::SetAlpha(*low, 0.25f);
  EXPECT_EQ(low->color(), engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
  auto& r = low->rectTransform();
  // Each setter has to leave the other axis alone: if setting y reset x, the 7 would be lost.
  RectTransformExtensions::SetAnchoredPositionX(r, 7);
  RectTransformExtensions::SetAnchoredPositionY(r, 9);
  EXPECT_EQ(r.anchoredPosition(), engine::Vector2(7, 9));
}

}  // namespace

#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "functional/EventTriggerExtensions.h"
#include "functional/ScrollRectExtensions.h"

namespace {

TEST(EventTriggerExtensionsTest, LeftButtonListenersIgnoreTheOtherButtons) {
  ui_test::UIFixture ui;
  auto* trigger = ui.Rect("t", 0, 0, 10, 10).gameObject().AddComponent<engine::EventTrigger>();
  std::vector<std::string> heard;
  EventTriggerExtensions::AddListener(*trigger, engine::EventTriggerType::PointerDown, [&](engine::BaseEventData&) { heard.push_back("any"); });
  EventTriggerExtensions::AddListenerForLeftButton(*trigger, engine::EventTriggerType::PointerDown,
                                                   [&](engine::PointerEventData&) { heard.push_back("left"); });
  using B = engine::PointerEventData::InputButton;
  for (B b : {B::Left, B::Right, B::Middle}) {
    engine::PointerEventData e(ui.eventSystem);
    e.button = b;
    engine::ExecuteEvents::Execute(&trigger->gameObject(), e, engine::ExecuteEvents::PointerDown);
  }
  // The left click is heard by both listeners in the order they were added; the right and middle
  // clicks reach only the general one.
  EXPECT_EQ(heard, (std::vector<std::string>{"any", "left", "any", "any"}));
  // Both listeners are for the same event type, yet each call adds its own trigger entry.
  EXPECT_EQ(trigger->triggers.size(), 2u);
}

// The content is 1000 high in a viewport of 200, so by default there is something to scroll. A
// test that needs content without overflow shrinks it first.
class ForceToDefaultPositionTest : public ::testing::Test {
 protected:
  ForceToDefaultPositionTest() {
    auto& view = ui.Rect("view", 0, 0, 200, 200);
    scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    content = &ui.Rect("content", 0, 0, 200, 1000, &view);
    scroll->content = content;
    scroll->viewport = &view;
    scroll->horizontal = false;
    bar = ui.Rect("bar", 200, 0, 10, 200).gameObject().AddComponent<engine::Scrollbar>();
    scroll->verticalScrollbar = bar;
    ui.Step();
  }
  ui_test::UIFixture ui;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  engine::Scrollbar* bar = nullptr;
};

TEST_F(ForceToDefaultPositionTest, ContentThatFitsEndsAfterOneFrameAndRestoresTheSettings) {
  content->set_sizeDelta({200, 100});
  auto handle = ScrollRectExtensions::ForceToDefaultPosition(*scroll);
  // The settings change during the call itself, before any frame passes, and are put back when the
  // routine ends.
  EXPECT_FALSE(scroll->inertia);
  EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Clamped);
  ui.Step();
  EXPECT_TRUE(handle.isDone());
  EXPECT_TRUE(scroll->inertia);
  EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Elastic);
}

TEST_F(ForceToDefaultPositionTest, TallContentIsSentToTheTop) {
  // A normalized position of 1 is the top, so 0.3 starts well below it and the routine has to move
  // the content.
  scroll->set_verticalNormalizedPosition(0.3f);
  auto handle = ScrollRectExtensions::ForceToDefaultPosition(*scroll);
  ui.Step(3);
  EXPECT_TRUE(handle.isDone());
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 0.001f);
}

}  // namespace
