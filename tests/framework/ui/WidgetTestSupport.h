#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "framework/input/PointerInput.h"
#include "framework/ui/ButtonAddons.h"
#include "framework/ui/TooltipsManager.h"

namespace widget_test {

// The UI fixture with the app's pointer input module in place of the standard one.
class WidgetFixture {
 public:
  WidgetFixture() {
    melodeck::PointerInput::ResetForTests();
    engine::Object::DestroyImmediate(ui.module);
    ui.eventSystem->gameObject().AddComponent<melodeck::PointerInput>();
    ui.eventSystem->UpdateModules();
    ui.Step();
  }
  ~WidgetFixture() { melodeck::PointerInput::ResetForTests(); }

  // A button with add-ons at (x, y) of size (w, h), in screen pixels.
  melodeck::ButtonAddons* Button(const std::string& name, float x, float y, float w = 100, float h = 40) {
    auto& rect = ui.Rect(name, x, y, w, h);
    rect.gameObject().AddComponent<engine::Image>();
    rect.gameObject().AddComponent<engine::Button>();
    return rect.gameObject().AddComponent<melodeck::ButtonAddons>();
  }

  // A tooltip manager on an overlay canvas of its own, with a panel of a fixed size.
  melodeck::TooltipsManager* Tooltips(engine::Vector2 panelSize) {
    engine::Engine::Instance().BeginConstruction();
    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Tooltip Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 100;
    auto* panelObject = engine::GameObject::CreateWith<engine::RectTransform>("Tooltip", &canvasObject->transform());
    auto& panel = dynamic_cast<engine::RectTransform&>(panelObject->transform());
    panel.set_sizeDelta(panelSize);
    panelObject->AddComponent<engine::Image>()->set_raycastTarget(false);
    auto* group = panelObject->AddComponent<engine::CanvasGroup>();
    auto* textObject = engine::GameObject::CreateWith<engine::RectTransform>("Text", &panel);
    auto* text = textObject->AddComponent<engine::Text>();
    text->set_raycastTarget(false);
    auto* manager = canvasObject->AddComponent<melodeck::TooltipsManager>();
    manager->canvas = canvas;
    manager->tooltipRectTransform = &panel;
    manager->tooltipGraphics = group;
    manager->tooltipText = text;
    engine::Engine::Instance().EndConstruction();
    return manager;
  }

  void StepFor(float seconds) { ui.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  ui_test::UIFixture ui;
};

}  // namespace widget_test
