/*
 * Builds the object trees of the toast, the notification layer and the internal error dialog in
 * code, and registers the builders with engine::Templates by path. Each builder creates the
 * objects, sets their layout and stores the pieces in the fields of the component that uses them,
 * so a piece left unassigned here leaves that field empty. CreateNotificationSystem registers the
 * builders itself when the layer's template is missing; otherwise Register must run before a
 * template is instantiated.
 */
#include "editing/EditingTemplates.h"

#include <algorithm>
#include <cmath>

#include "editing/InternalErrorDialog.h"
#include "editing/Notification.h"
#include "editing/NotificationSystem.h"
#include "editing/dialogs/DialogKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/dialogs/DialogTemplate.h"
#include "framework/text/FontAsset.h"
#include "framework/text/FontFallbackWorker.h"

namespace melodeck {

using L = DialogLook;

namespace {

// Margins of a toast's panel inside its object: the overlap of stacked toasts, split.
constexpr float kPanelInset = NotificationSystem::kOverlap / 2;
// The toast's icon and text offsets are both worked out from these two values, so changing either
// one moves the text as well as the icon.
constexpr float kPadding = 12;
constexpr float kIconSize = 24;


// A white frame that fades from the edges inward, for the screen-border flash.
std::shared_ptr<engine::Sprite> BorderSprite() {
  // Built on the first call and kept for the life of the program; later calls share the same
  // sprite.
  static std::shared_ptr<engine::Sprite> sprite;
  if (sprite) return sprite;
  constexpr int size = 64, edge = 24;
  auto texture = engine::Texture2D::Create(size, size, engine::Color32::clear());
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance in pixels to the nearest edge: 0 on the outermost ring, 31 at the centre.
      const int d = std::min(std::min(x, size - 1 - x), std::min(y, size - 1 - y));
      // The half pixel samples at the pixel's centre. Squaring t below makes the fade steeper near
      // the edge: d = 0 gives alpha 244, d = 12 gives 59, and from d = 23 inward it is 0.
      const float t = std::clamp(1.0f - (d + 0.5f) / edge, 0.0f, 1.0f);
      texture->SetPixel(x, y, engine::Color32(255, 255, 255, static_cast<uint8_t>(std::lround(255 * t * t))));
    }
  }
  texture->Apply();
  // The slice borders equal the fade width, so the fading edges keep their thickness on a large
  // screen and only the clear 16-pixel middle stretches both ways.
  sprite = engine::Sprite::Create(texture, {0.5f, 0.5f}, 100.0f, engine::Vector4(edge, edge, edge, edge));
  return sprite;
}

// Sets a rect by its anchors and its offsets from them. The offsets come last because they are
// measured from the anchors. A negative offsetMax pulls the right or top side inward.
engine::RectTransform& Place(engine::RectTransform& rect, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
  rect.set_anchorMin(anchorMin);
  rect.set_anchorMax(anchorMax);
  rect.set_pivot({0.5f, 0.5f});
  rect.set_offsetMin(offsetMin);
  rect.set_offsetMax(offsetMax);
  return rect;
}

engine::GameObject* BuildNotification(engine::Transform* parent) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Notification", parent);
  auto& rect = dynamic_cast<engine::RectTransform&>(root->transform());
  // Anchored and pivoted at the top centre, so the toast hangs down from its parent's top edge.
  rect.set_anchorMin({0.5f, 1.0f});
  rect.set_anchorMax({0.5f, 1.0f});
  rect.set_pivot({0.5f, 1.0f});
  // The panel below is inset by half of kOverlap at the top and bottom, which leaves it 44 high
  // whatever the overlap is.
  rect.set_sizeDelta({EditingTemplates::kToastWidth, NotificationSystem::kOverlap + 44});
  auto* toast = root->AddComponent<Notification>();

  auto& panel = Place(L::NewRect("Background", rect), {0, 0}, {1, 1}, {0, kPanelInset}, {0, -kPanelInset});
  auto* background = panel.gameObject().AddComponent<engine::Image>();
  background->set_sprite(L::RoundedSprite(L::ButtonRadius, engine::Color::white(), L::Border));
  background->type = engine::Image::Type::Sliced;
  background->set_raycastTarget(false);
  toast->Background = background;

  engine::Text* icon = DialogKit::AddText(rect, "Icon", kIconSize, L::TextColor);
  // Spans the panel's height in a column from x = 16 to x = 44, which is the icon size plus 4
  // units of slack.
  Place(dynamic_cast<engine::RectTransform&>(icon->transform()), {0, 0}, {0, 1}, {kPadding + 4, kPanelInset},
        {kPadding + 4 + kIconSize + 4, -kPanelInset});
  icon->Configure([](engine::TextSettings& s) {
    s.horizontal = engine::HorizontalAlignment::Center;
    s.richText = false;
  });
  // A starting glyph, so that the icon is not blank before a type is set.
  icon->set_text(IconGlyph(NotificationType::Info));
  toast->Icon = icon;

  engine::Text* text = DialogKit::AddText(rect, "Text", L::BodySize, L::TextColor);
  const float inset = kPanelInset + kPadding;
  // Starts at x = 52, 8 units right of the icon's column, and ends 16 units before the right edge.
  // In a toast 480 wide that leaves 412 for the text.
  Place(dynamic_cast<engine::RectTransform&>(text->transform()), {0, 0}, {1, 1}, {kPadding + 4 + kIconSize + 12, inset},
        {-kPadding - 4, -inset});
  // With rich text off, angle brackets in a message are shown as typed instead of being read as
  // tags.
  text->Configure([](engine::TextSettings& s) { s.richText = false; });
  toast->Text = text;
  return root;
}

engine::GameObject* BuildNotificationSystem(engine::Transform* parent) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Notification System", parent);
  root->set_layer(engine::LayerMask::NameToLayer("UI"));
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  // Together with the order of 1000, this draws the layer above canvases of a lower sorting order.
  canvas->overrideSorting = true;
  canvas->sortingOrder = 1000;
  auto* system = root->AddComponent<NotificationSystem>();

  auto& overlayRect = L::Stretch(L::NewRect("Border Overlay", root->transform()));
  auto* overlay = overlayRect.gameObject().AddComponent<engine::Image>();
  overlay->set_sprite(BorderSprite());
  overlay->type = engine::Image::Type::Sliced;
  // The overlay covers the whole screen, so it must not take raycasts, or it would block clicks on
  // the UI beneath it.
  overlay->set_raycastTarget(false);
  system->borderOverlay = overlay;

  auto& shown = L::NewRect("Notifications", root->transform());
  shown.set_anchorMin({0.5f, 1.0f});
  shown.set_anchorMax({0.5f, 1.0f});
  shown.set_pivot({0.5f, 1.0f});
  // Zero height is enough: toasts anchored to the top edge hang below this rect, which serves only
  // as their parent.
  shown.set_sizeDelta({EditingTemplates::kToastWidth, 0});
  shown.set_anchoredPosition({0, -8});
  system->notificationsParent = &shown;

  auto& pool = L::NewRect("Notifications Pool", root->transform());
  // An inactive parent makes everything under it inactive, so pooled toasts are neither drawn nor
  // updated while they wait.
  pool.gameObject().SetActive(false);
  system->notificationsPoolParent = &pool;

  // The app's look: danger, warning and primary colours on white panels.
  system->errorTextColor = engine::Color::FromBytes(0xD6, 0x45, 0x45);
  system->warningTextColor = engine::Color::FromBytes(0xE8, 0xA3, 0x3D);
  system->infoTextColor = engine::Color::FromBytes(0x3A, 0x6F, 0xF7);
  system->persistentNotificationColor = L::TextColor;
  return root;
}

engine::GameObject* BuildInternalErrorDialog(engine::Transform* parent) {
  // Build fills this in; the card takes the content from top to bottom in the order of the calls
  // below.
  DialogTemplate::Parts parts;
  auto* dialog = DialogTemplate::Build<InternalErrorDialog>(parent, "Internal Error Dialog", parts);
  dialog->titleText = DialogKit::AddText(*parts.card, "Title", L::TitleSize, L::TextColor, engine::FontStyle::Bold);
  dialog->questionText = DialogKit::AddText(*parts.card, "Question", L::BodySize, L::TextColor);
  DialogKit::ScrollList log = DialogKit::AddScrollList(*parts.card, "Error Log", 180);
  DialogKit::AddWell(log.root->gameObject());
  engine::Text* logText = DialogKit::AddText(*log.content, "Error Log Text", L::CaptionSize, L::SecondaryText);
  logText->Configure([](engine::TextSettings& s) {
    s.richText = false;
    // Text starts at the top of the scroll area, so a long log is read from its first line.
    s.vertical = engine::VerticalAlignment::Top;
  });
  dialog->errorLogText = logText;
  DialogTemplate::AddButtonRow(parts);
  engine::Text* cancel = nullptr;
  engine::Text* confirm = nullptr;
  // AddButton hands back the button's label through its last argument; the loop below needs both
  // labels.
  dialog->CancelButton = L::AddButton("Cancel", *parts.buttonRow, false, &cancel);
  dialog->ConfirmButton = L::AddButton("Confirm", *parts.buttonRow, true, &confirm);
  // InternalErrorDialog::Create later replaces both captions with translations or the caller's
  // text, so the labels get the default font's whole family chain rather than one font.
  for (engine::Text* label : {cancel, confirm}) {
    label->Configure([](engine::TextSettings& s) { s.fonts = FontAsset::Default()->FamilyChain(); });
    label->gameObject().AddComponent<FontFallbackWorker>();
  }
  dialog->cancelLabel = cancel;
  dialog->confirmLabel = confirm;
  return parts.root;
}

}  // namespace

void EditingTemplates::Register() {
  engine::Templates::Register(NotificationSystem::kNotificationTemplate, BuildNotification);
  engine::Templates::Register(kNotificationSystemTemplate, BuildNotificationSystem);
  engine::Templates::Register(InternalErrorDialog::TemplatePath, BuildInternalErrorDialog);
}

NotificationSystem* EditingTemplates::CreateNotificationSystem(engine::Transform* parent) {
  // Checks only the layer's own path, but Register adds all three templates, including the
  // toast's.
  if (!engine::Templates::Has(kNotificationSystemTemplate)) Register();
  engine::GameObject* object = engine::Templates::Instantiate(kNotificationSystemTemplate, parent);
  return object->GetComponent<NotificationSystem>();
}

}  // namespace melodeck
