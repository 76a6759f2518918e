/*
 * Builds the object tree that dialogs share and connects it to the dialog component. Build in the
 * header runs BuildSkeleton, adds the dialog to the root, then calls Wire, which looks the pieces
 * up again on that root. Templates then fill the card through the Add methods, and the order of
 * those calls is the order from top to bottom. Parts carries the root, card and button row between
 * the steps.
 */
#include "framework/dialogs/DialogTemplate.h"

#include <algorithm>

#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogAnimation.h"
#include "framework/dialogs/DialogCanvasOrder.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/input/InputContextComponent.h"

namespace melodeck {

using L = DialogLook;

DialogTemplate::Parts DialogTemplate::BuildSkeleton(engine::Transform* parent, const std::string& name) {
  Parts parts;
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  root->set_layer(engine::LayerMask::NameToLayer("UI"));
  parts.root = root;

  // This camera clears nothing and draws nothing. It is there for its depth, which
  // DialogCanvasOrder copies to the canvas: depth 51 becomes sorting order 51.
  auto* camera = engine::GameObject::Create("Dialog Camera", &root->transform())->AddComponent<engine::Camera>();
  camera->set_clearFlags(engine::CameraClearFlags::Nothing);
  camera->set_cullingMask(engine::LayerMask::Nothing());
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  auto* order = root->AddComponent<DialogCanvasOrder>();
  order->canvas = canvas;
  order->camera = camera;
  auto* raycaster = root->AddComponent<engine::GraphicRaycaster>();
  // The raycaster's enabled state is the dialog's interactivity, so a freshly built dialog takes
  // no clicks until it is switched on.
  raycaster->set_enabled(false);
  auto* context = root->AddComponent<InputContextComponent>();
  context->isExclusive = true;

  // Made before the card, so as the earlier sibling it is drawn beneath it and gets the clicks
  // that miss the card.
  auto& blocker = L::Stretch(L::NewRect("Click Blocker", root->transform()));
  auto* overlay = blocker.gameObject().AddComponent<engine::Image>();
  overlay->set_color(L::Overlay);
  blocker.gameObject().AddComponent<engine::EventTrigger>();

  const float screenWidth = engine::Canvas::ScreenSize().x;
  // A screen 1920 wide gives 560, one of 400 gives 368, and one of 220 gives the floor of 200
  // instead of 188. The width is worked out once, at build time, and does not follow a later
  // resize.
  const float width = std::min(L::CardMaxWidth, std::max(200.0f, screenWidth - 2 * L::ScreenMargin));
  auto& card = L::NewRect("Dialog", root->transform());
  card.set_anchorMin({0.5f, 0.5f});
  card.set_anchorMax({0.5f, 0.5f});
  card.set_pivot({0.5f, 0.5f});
  // The height of 200 is a starting value; the fitter below replaces it with the height the
  // content asks for.
  card.set_sizeDelta({width, 200});
  auto* column = card.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->padding = {L::Padding, L::Padding, L::Padding, L::Padding};
  column->spacing = L::Spacing;
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandWidth = true;
  column->childForceExpandHeight = false;
  auto* fitter = card.gameObject().AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

  // Shadow and surface stretch behind the content, outside the layout.
  constexpr int blur = 12;
  // Shadow and Surface must be created before any content, since later siblings are drawn over
  // them.
  auto& shadow = L::Stretch(L::NewRect("Shadow", card));
  // The shadow sprite's outline lies blur inside its texture, so growing the rect by 12 on each
  // side puts that outline on the card's edge.
  shadow.set_sizeDelta({2.0f * blur, 2.0f * blur});
  shadow.set_anchoredPosition({0, -4});
  auto* shadowImage = shadow.gameObject().AddComponent<engine::Image>();
  shadowImage->set_sprite(L::ShadowSprite(L::CardRadius, blur));
  shadowImage->type = engine::Image::Type::Sliced;
  shadowImage->set_color({1, 1, 1, 0.14f});
  // The shadow reaches beyond the card, and there a click should still find the blocker.
  shadowImage->set_raycastTarget(false);
  // Otherwise the column would stack the shadow as a row of its own and add it to the card's
  // height.
  shadow.gameObject().AddComponent<engine::LayoutElement>()->ignoreLayoutValue = true;
  auto& surface = L::Stretch(L::NewRect("Surface", card));
  auto* surfaceImage = surface.gameObject().AddComponent<engine::Image>();
  surfaceImage->set_sprite(L::RoundedSprite(L::CardRadius, L::Surface, L::Border));
  surfaceImage->type = engine::Image::Type::Sliced;
  surface.gameObject().AddComponent<engine::LayoutElement>()->ignoreLayoutValue = true;
  parts.card = &card;

  auto* animation = root->AddComponent<DialogAnimation>();
  // The card is scaled and not the root, so the overlay covers the full screen while its alpha
  // fades.
  animation->DialogTransform = &card;
  animation->BackgroundImage = overlay;
  return parts;
}

// The names passed to Find must match those given in BuildSkeleton. ConfirmButton and CancelButton
// are not set here; a template assigns them once it has made its buttons.
void DialogTemplate::Wire(Dialog& d, const Parts& parts) {
  auto* root = parts.root;
  d.DialogTransform = parts.card;
  d.ClickBlocker = root->transform().Find("Click Blocker")->gameObject().GetComponent<engine::EventTrigger>();
  d.canvas = root->GetComponent<engine::Canvas>();
  d.dialogCamera = root->transform().Find("Dialog Camera")->gameObject().GetComponent<engine::Camera>();
  d.raycaster = root->GetComponent<engine::GraphicRaycaster>();
  d.dialogAnimation = root->GetComponent<DialogAnimation>();
  d.inputContext = root->GetComponent<InputContextComponent>();
}

engine::Text* DialogTemplate::AddTitle(Parts& parts) {
  return L::AddText("Title", *parts.card, L::TitleSize, L::TextColor, engine::FontStyle::Bold);
}

engine::Text* DialogTemplate::AddBody(Parts& parts) { return L::AddText("Text", *parts.card, L::BodySize, L::TextColor); }

// Has to run before a button is added, because parts.buttonRow is null until then.
void DialogTemplate::AddButtonRow(Parts& parts) {
  auto& row = L::NewRect("Buttons", *parts.card);
  auto* layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = L::ButtonSpacing;
  // The card's column stretches the row to full width, and without forced expansion the buttons
  // keep their own widths, so they gather at the right edge.
  layout->childAlignment = engine::TextAnchor::MiddleRight;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  parts.buttonRow = &row;
}

}  // namespace melodeck
