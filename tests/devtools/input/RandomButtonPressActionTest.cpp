/*
 * Checks which controls RandomButtonPressAction picks and where it clicks them, on a camera canvas
 * and on an overlay canvas. The fixture lays out one button, and Walk turns the resulting actions
 * into short texts that can be compared. After a control is added, the tests step the UI and force
 * a canvas update before they walk, so that the action sees the current layout. An empty walk
 * means that no control could be clicked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "devtools/input/RandomButtonPressAction.h"
#include "devtools/input/SimulatedActions.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITestSupport.h"
#include "functional/RandomSource.h"

namespace {

class RandomButtonPressActionTest : public ::testing::Test {
 protected:
  RandomButtonPressActionTest() {
    auto* cameraObject = engine::GameObject::Create("UI Camera");
    cameraObject->transform().set_position({0, 0, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    // The canvas is drawn through the camera, so the position of a control has to be projected to
    // reach screen pixels, unlike on an overlay canvas.
    ui.canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    ui.canvas->worldCamera = camera;
    button = Control("Button", 300, 200);
    ui.Step();
    engine::Canvas::ForceUpdateCanvases();
  }

  // A control centred at (x, y), 160 by 60 pixels.
  engine::Button* Control(const char* name, float x, float y) {
    engine::RectTransform& r = ui.Rect(name, x, y, 160, 60);
    r.set_pivot({0.5f, 0.5f});
    // The image gives the control a graphic that pointer raycasts can hit; the button alone draws
    // nothing.
    r.gameObject().AddComponent<engine::Image>();
    return r.gameObject().AddComponent<engine::Button>();
  }

  // The actions of one walk: "move x y", "down", "up".
  std::vector<std::string> Walk() {
    melodeck::RandomButtonPressAction action(camera, &random);
    std::vector<std::string> out;
    melodeck::SimulatedActionWalk walk = action.Walk();
    while (auto a = walk.Next()) {
      if (auto* move = dynamic_cast<melodeck::MouseMoveAction*>(a.get())) {
        // The cast cuts off the fraction, so 300.4 reads as 300, but a projection that came out at
        // 299.9 would read as 299 and fail.
        out.push_back("move " + std::to_string(static_cast<int>(move->Position->x)) + " " +
                      std::to_string(static_cast<int>(move->Position->y)));
      } else if (dynamic_cast<melodeck::MouseDownAction*>(a.get()) != nullptr) {
        out.push_back("down");
      } else if (dynamic_cast<melodeck::MouseUpAction*>(a.get()) != nullptr) {
        out.push_back("up");
      }
    }
    return out;
  }

  ui_test::UIFixture ui;
  engine::Camera* camera = nullptr;
  engine::Button* button = nullptr;
  melodeck::Functional::SeededRandom random{1};
};

}  // namespace

TEST_F(RandomButtonPressActionTest, AFreeControlIsClickedAtItsPosition) {
  EXPECT_EQ(Walk(), (std::vector<std::string>{"move 300 200", "down", "up"}));
}

TEST_F(RandomButtonPressActionTest, ACoveredDisabledOrInactiveControlGivesNoAction) {
  {
    engine::Button* cover = Control("Cover", 300, 200);
    // The cover cannot be pressed itself, yet its image still lies over the button at the same
    // place. An empty walk therefore shows that a disabled control on top blocks the one below.
    cover->set_interactable(false);
    ui.Step();
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(Walk().empty()) << "covered";
    // The cover has to go before the next checks, or it alone would keep the walks empty.
    engine::Object::DestroyImmediate(&cover->gameObject());
    ui.Step();
  }
  button->set_interactable(false);
  EXPECT_TRUE(Walk().empty()) << "disabled";
  // The button is enabled again so that only its inactive object can explain the next empty walk.
  button->set_interactable(true);
  button->gameObject().SetActive(false);
  EXPECT_TRUE(Walk().empty()) << "inactive";
}

TEST_F(RandomButtonPressActionTest, AControlOfAnOverlayCanvasIsClickedAtItsScreenPixels) {
  // An overlay canvas (a dialog's) is drawn over the camera's canvas and lies in screen pixels.
  auto* overlayObject = engine::GameObject::CreateWith<engine::RectTransform>("Dialog Canvas");
  // The render mode stays at its default, which this test relies on being the overlay mode.
  overlayObject->AddComponent<engine::Canvas>();
  overlayObject->AddComponent<engine::GraphicRaycaster>();
  // The last argument places the control under the new canvas instead of the fixture's own.
  engine::RectTransform& r = ui.Rect("Cancel", 700, 500, 160, 60, &overlayObject->transform());
  r.set_pivot({0.5f, 0.5f});
  r.gameObject().AddComponent<engine::Image>();
  r.gameObject().AddComponent<engine::Button>();
  // With the fixture's button switched off, Cancel is the only candidate and the random choice
  // cannot affect the result.
  button->gameObject().SetActive(false);
  ui.Step();
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Walk(), (std::vector<std::string>{"move 700 500", "down", "up"}));
}
