/*
 * Builds the overlay's object tree: a white, clipping root that is also the scroll view, a content
 * column that grows with its text, and the text itself. The controller is added last and linked to
 * the scroller and the text, which it fills and moves once it starts.
 */
#include "app/credits/CreditsController.h"
#include "app/credits/CreditsScroller.h"
#include "editing/dialogs/DialogKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

using L = DialogLook;

engine::GameObject* CreditsController::BuildTemplate(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("Credits", parent);
  auto& rect = L::Stretch(dynamic_cast<engine::RectTransform&>(root->transform()));
  auto* background = root->AddComponent<engine::Image>();
  background->set_color(engine::Color::white());
  root->AddComponent<engine::RectMask2D>();
  auto* scroller = root->AddComponent<CreditsScroller>();
  scroller->horizontal = false;
  // The root serves as its own viewport, and its mask cuts off the text outside it.
  scroller->viewport = &rect;

  auto& content = L::NewRect("Content", rect);
  // Anchored along the top edge with the pivot at the top, so a growing text extends downwards.
  content.set_anchorMin({0, 1});
  content.set_anchorMax({1, 1});
  content.set_pivot({0.5f, 1});
  content.set_sizeDelta({0, 0});
  auto* column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->padding = {L::Padding, L::Padding, 0, 0};
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandWidth = true;
  column->childForceExpandHeight = false;
  // Takes the height from the column, padding included; the scroll range depends on it.
  content.gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroller->content = &content;

  // Has to be a direct child of the column, because the controller looks for the layout group on
  // the text's parent to set its padding.
  engine::Text* text =
      DialogKit::AddText(content, "Credits Text", 15, engine::Color::white(), engine::FontStyle::Regular, engine::HorizontalAlignment::Center);

  auto* controller = root->AddComponent<CreditsController>();
  controller->creditsScroller = scroller;
  controller->scrollContent = text;
  return root;
}

}  // namespace melodeck
