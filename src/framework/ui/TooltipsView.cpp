/*
 * Assembles the tooltip's object tree in code and connects it to a manager, which is returned. The
 * canvas object carries the manager, and its child panel carries the background, the fade group
 * and the layout, with the text below it. No world camera is assigned, so the manager switches the
 * canvas itself on and off.
 */
#include "framework/ui/TooltipsView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIPalette.h"

namespace melodeck {

TooltipsManager* TooltipsView::Build() {
  using engine::GameObject;
  using engine::RectTransform;
  engine::Engine::Instance().BeginConstruction();
  auto* canvasObject = GameObject::CreateWith<RectTransform>("Tooltips");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 100;
  auto* panelObject = GameObject::CreateWith<RectTransform>("Tooltip", &canvasObject->transform());
  auto& panel = dynamic_cast<RectTransform&>(panelObject->transform());
  auto* background = panelObject->AddComponent<engine::Image>();
  background->set_sprite(engine::DefaultControls::RoundedRect(8, engine::Color::white()));
  background->type = engine::Image::Type::Sliced;
  background->set_color(engine::UIPalette::text);
  // Keeps the tooltip from catching pointer events meant for the controls beneath it; the text is
  // set the same way.
  background->set_raycastTarget(false);
  auto* group = panelObject->AddComponent<engine::CanvasGroup>();
  auto* layout = panelObject->AddComponent<engine::HorizontalLayoutGroup>();
  layout->padding = {12, 12, 8, 8};
  auto* fitter = panelObject->AddComponent<engine::ContentSizeFitter>();
  // The layout group derives its preferred size from the text plus padding, and the fitter applies
  // it, so the panel follows each new text.
  fitter->horizontalFit = fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* text = engine::DefaultControls::CreateText(&panel, "", 16, engine::Color::white())->GetComponent<engine::Text>();
  text->set_raycastTarget(false);
  auto* manager = canvasObject->AddComponent<TooltipsManager>();
  // Awake skips references that are null, so these are assigned before construction ends.
  manager->canvas = canvas;
  manager->tooltipRectTransform = &panel;
  manager->tooltipGraphics = group;
  manager->tooltipText = text;
  engine::Engine::Instance().EndConstruction();
  return manager;
}

}  // namespace melodeck
