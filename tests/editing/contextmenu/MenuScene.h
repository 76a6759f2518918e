/*
 * Builds a working context menu in a canvas and plays the user's part with fake pointer input.
 * Tests turn area coordinates into screen points, hand them to the opening and pointer helpers,
 * and read the result back as boxes in area units. Those helpers run frames themselves, so time
 * passes with each call. The menu has to be opened before its root is asked for.
 */
#pragma once

#include <memory>
#include <string>

#include "editing/contextmenu/ContextMenuActions.h"
#include "editing/contextmenu/ContextMenuFixtures.h"
#include "editing/contextmenu/RightMouseContextMenu.h"
#include "editing/contextmenu/RightMouseContextMenuPopup.h"
#include "editing/contextmenu/RightMouseContextMenuPopupItem.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/input/PointerInput.h"
#include "engine/ui/UITestSupport.h"

namespace contextmenu_test {

// The headless editor with a UI on top: an overlay canvas of 1280 x 800 pixels, the app's pointer
// input and the context menu kept inside an area of the canvas of the given size, centred (a
// stand-in for smaller windows). Frames advance the fake clock by 1/60 s.
class MenuScene {
 public:
  explicit MenuScene(melodeck::ScorePtr score, engine::Vector2 areaSize = {1280, 800}) : editor(std::move(score)) {
    melodeck::PointerInput::ResetForTests();
    auto fake = std::make_unique<ui_test::UIFakeInput>();
    input = fake.get();
    // The raw pointer is taken before ownership moves to the service, so input stays usable just
    // as long as this implementation is installed.
    engine::EngineService::Implementation = std::move(fake);
    auto* es = engine::GameObject::Create("EventSystem");
    es->AddComponent<engine::EventSystem>();
    es->AddComponent<melodeck::PointerInput>();
    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("UI Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    auto* areaObject = engine::GameObject::CreateWith<engine::RectTransform>("Menu Area", &canvasObject->transform());
    area = dynamic_cast<engine::RectTransform*>(&areaObject->transform());
    area->set_sizeDelta(areaSize);
    actions = std::make_unique<melodeck::ContextMenuActions>(*editor.selections, editor.Sheet());
    menu = engine::GameObject::Create("Right Mouse Context Menu")->AddComponent<melodeck::RightMouseContextMenu>();
    menu->contextMenuActions = [this] { return actions.get(); };
    menu->contextMenuParent = area;
    // Parent and bounds are both the area, so areaSize alone narrows the room for the menu while
    // the canvas and its pixel scale stay the same.
    menu->uiCanvas = area;
    Step();
  }
  ~MenuScene() { melodeck::PointerInput::ResetForTests(); }

  void Step(int frames = 1) {
    // Key edges are cleared after the frame, so down and up last exactly one frame, while held
    // stays until Click erases it.
    for (int i = 0; i < frames; ++i) {
      input->Advance(1.0f / 60.0f);
      editor.scene.fixture.Step();
      input->down.clear();
      input->up.clear();
    }
  }
  // Adding 0.5 rounds to the nearest frame: 0.1 s gives 6 frames and 0.15 s gives 9, even if the
  // float product lands just under a whole number.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  void MoveTo(engine::Vector2 screen) {
    input->mouse = {screen.x, screen.y, 0};
    Step();
  }
  // Takes three frames: hover, press, release. They count towards any delay the menu is timing.
  void Click(engine::Vector2 screen) {
    MoveTo(screen);
    input->down.insert(engine::KeyCode::Mouse0);
    input->held.insert(engine::KeyCode::Mouse0);
    Step();
    input->held.erase(engine::KeyCode::Mouse0);
    input->up.insert(engine::KeyCode::Mouse0);
    Step();
  }

  // Screen positions of a point of the area: (0, 0) its centre, in canvas units (1 pixel here).
  [[nodiscard]] engine::Vector2 AreaPoint(float x, float y) const {
    const engine::Vector3 world = area->TransformPoint({x, y, 0});
    return {world.x, world.y};
  }
  void OpenAt(engine::Vector2 screen) {
    menu->Show({screen.x, screen.y, 0});
    Step();
  }

  // Dereferences the current popup, which is null after a language change until the menu is opened
  // again; test ContextMenu() first in that case.
  [[nodiscard]] melodeck::RightMouseContextMenuPopup& Root() const { return *menu->ContextMenu(); }
  // The entry of a level by its label.
  [[nodiscard]] static melodeck::RightMouseContextMenuPopupItem* Entry(const melodeck::RightMouseContextMenuPopup& level,
                                                                       const std::string& label) {
    for (const auto& item : level.GetPopupItems()) {
      if (item && item->Label() != nullptr && item->Label()->text() == label) return item.get();
    }
    return nullptr;
  }
  // A level's rectangle in the area's units: left, bottom, right, top.
  struct Box {
    float left, bottom, right, top;
  };
  [[nodiscard]] Box BoxOf(const engine::RectTransform& rect) const {
    // Corners 0 and 2 are the bottom left and the top right. The whole default area would give
    // -640, -400, 640, 400.
    const auto corners = rect.GetWorldCorners();
    const engine::Vector3 a = area->InverseTransformPoint(corners[0]);
    const engine::Vector3 b = area->InverseTransformPoint(corners[2]);
    return {a.x, a.y, b.x, b.y};
  }
  [[nodiscard]] bool Inside(const engine::RectTransform& rect) const {
    const Box box = BoxOf(rect);
    // The origin is the centre, so the limits are plus and minus half the size: 400 wide allows
    // -200 to 200, with 0.01 for float rounding.
    const engine::Vector2 half = area->rectSize() * 0.5f;
    const float e = 0.01f;
    return box.left >= -half.x - e && box.right <= half.x + e && box.bottom >= -half.y - e && box.top <= half.y + e;
  }
  [[nodiscard]] engine::Vector2 CentreOf(const melodeck::RightMouseContextMenuPopupItem& item) const {
    const auto c = dynamic_cast<const engine::RectTransform&>(item.transform()).GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }

  // Declared before actions, which is built from its selections, so the actions are destroyed
  // first.
  editing_test::EditorFixture editor;
  ui_test::UIFakeInput* input = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* area = nullptr;
  std::unique_ptr<melodeck::ContextMenuActions> actions;
  melodeck::RightMouseContextMenu* menu = nullptr;
};

}  // namespace contextmenu_test
