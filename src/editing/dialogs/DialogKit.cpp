/*
 * Assembles the widgets of the editing dialogs from DialogLook pieces, layout groups and engine
 * controls. Small helpers feed larger ones: AddText sets up fonts, AddLocalizedText adds a
 * translation, and titles, captions, switch rows and labelled fields build on those. Sizes go
 * through SetSize, which writes to a LayoutElement that the parent's layout group reads. The
 * functions keep no state and return raw pointers or references to objects that belong to the
 * hierarchy under the given parent.
 */
#include "editing/dialogs/DialogKit.h"

#include <algorithm>

#include "editing/dialogs/ButtonContentFade.h"
#include "editing/dialogs/ScrollbarAutoHide.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPalette.h"
#include "framework/Language.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/text/FontAsset.h"
#include "framework/text/FontFallbackWorker.h"
#include "framework/text/LocalizedText.h"
#include "framework/ui/AwesomeToggle.h"

namespace melodeck {

using L = DialogLook;

// parts.card must already exist, which is why Build calls this after DialogTemplate::Build.
engine::RectTransform& DialogKit::AddColumn(DialogTemplate::Parts& parts) {
  auto& column = L::NewRect("Content", *parts.card);
  auto* layout = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = L::Spacing;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = true;
  // Children are stretched to the full width but keep their own heights, so spare height is not
  // shared out between them.
  layout->childForceExpandHeight = false;
  return column;
}

// Text made directly with L::AddText lacks the font chain and the FontFallbackWorker added here,
// so dialog text should come through this function or Localize.
engine::Text* DialogKit::AddText(engine::Transform& parent, const std::string& name, float size, engine::Color color, engine::FontStyle style,
                                 engine::HorizontalAlignment alignment) {
  engine::Text* text = L::AddText(name, parent, size, color, style, alignment);
  text->Configure([](engine::TextSettings& s) { s.fonts = FontAsset::Default()->FamilyChain(); });
  text->gameObject().AddComponent<FontFallbackWorker>();
  return text;
}

engine::Text* DialogKit::AddLocalizedText(engine::Transform& parent, const std::string& textId, float size, engine::Color color,
                                          engine::FontStyle style, engine::HorizontalAlignment alignment) {
  engine::Text* text = AddText(parent, textId, size, color, style, alignment);
  // A template may be built before a language is loaded. The text then stays as it is for now, and
  // the ID set on LocalizedText carries the translation key.
  if (Language::IsInitialized()) text->set_text(Language::Get(textId));
  text->gameObject().AddComponent<LocalizedText>()->ID = textId;
  return text;
}

// For labels that another helper created. The worker is added only if missing, but a LocalizedText
// is added on each call, so call this once per text.
void DialogKit::Localize(engine::Text& text, const std::string& textId) {
  text.Configure([](engine::TextSettings& s) { s.fonts = FontAsset::Default()->FamilyChain(); });
  if (text.gameObject().GetComponent<FontFallbackWorker>() == nullptr) text.gameObject().AddComponent<FontFallbackWorker>();
  if (Language::IsInitialized()) text.set_text(Language::Get(textId));
  text.gameObject().AddComponent<LocalizedText>()->ID = textId;
}

engine::Text* DialogKit::AddTitle(engine::Transform& parent, const std::string& textId) {
  return AddLocalizedText(parent, textId, L::TitleSize, L::TextColor, engine::FontStyle::Bold);
}

engine::Text* DialogKit::AddCaption(engine::Transform& parent, const std::string& textId) {
  return AddLocalizedText(parent, textId, L::BodySize, L::SecondaryText);
}

engine::RectTransform& DialogKit::AddRow(engine::Transform& parent, const std::string& name, float spacing, float height) {
  auto& row = L::NewRect(name, parent);
  auto* layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = spacing;
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  // A height of 0 or less sets no fixed height, and the row takes its height from its children.
  if (height > 0) SetSize(row.gameObject(), -1, height);
  return row;
}

engine::RectTransform& DialogKit::AddColumnIn(engine::Transform& parent, const std::string& name, float spacing) {
  auto& column = L::NewRect(name, parent);
  auto* layout = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = spacing;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = true;
  layout->childForceExpandHeight = false;
  return column;
}

// A negative value leaves that setting untouched, while 0 is a real size. An existing
// LayoutElement is reused, so later calls can refine earlier ones: SetSize(object, -1, 44, 1)
// fixes the height, makes the width flexible and keeps any width set before.
void DialogKit::SetSize(engine::GameObject& object, float width, float height, float flexibleWidth, float flexibleHeight) {
  auto* element = object.GetComponent<engine::LayoutElement>();
  if (element == nullptr) element = object.AddComponent<engine::LayoutElement>();
  // Minimum and preferred size are equal, so a layout group short of room cannot squeeze the
  // object below the requested size.
  if (width >= 0) element->minWidthValue = element->preferredWidthValue = width;
  if (height >= 0) element->minHeightValue = element->preferredHeightValue = height;
  if (flexibleWidth >= 0) element->flexibleWidthValue = flexibleWidth;
  if (flexibleHeight >= 0) element->flexibleHeightValue = flexibleHeight;
}

engine::Button* DialogKit::AddIconButton(engine::Transform& parent, const std::string& name, const char* icon, float size) {
  auto& rect = L::NewRect(name, parent);
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->set_sprite(L::RoundedSprite(L::ButtonRadius, L::Surface, L::Border));
  // Slicing keeps the rounded corners and the border at their own size when the sprite is
  // stretched to the button.
  image->type = engine::Image::Type::Sliced;
  SetSize(rect.gameObject(), size, size);
  auto* button = rect.gameObject().AddComponent<engine::Button>();
  button->targetGraphic = image;
  button->colors.disabledColor = engine::Color(1, 1, 1, 0.45f);
  engine::Text* glyph = AddText(rect, IconObjectName, 24, L::Primary, engine::FontStyle::Regular, engine::HorizontalAlignment::Center);
  glyph->set_text(icon);
  // The icon font's line box sits high for its glyphs: centre the glyph itself.
  auto& glyphRect = L::Stretch(glyph->rectTransform());
  glyphRect.set_anchoredPosition({0, -3});
  // The button's target graphic is the background alone, so its disabled tint does not cover the
  // glyph. ButtonContentFade is given both the button and the glyph for that reason.
  auto* fade = rect.gameObject().AddComponent<ButtonContentFade>();
  fade->button = button;
  fade->content = glyph;
  return button;
}

// The outer object takes the 48 x 40 space in a layout. It has no layout group of its own, so the
// track inside keeps its sizeDelta of 44 x 24.
AwesomeToggle* DialogKit::AddSwitch(engine::Transform& parent, const std::string& name) {
  auto& target = L::NewRect(name, parent);
  SetSize(target.gameObject(), 48, 40);
  auto& track = L::NewRect("Switch", target);
  track.set_sizeDelta({44, 24});
  auto* image = track.gameObject().AddComponent<engine::Image>();
  auto* toggle = track.gameObject().AddComponent<AwesomeToggle>();
  toggle->transition = engine::Selectable::Transition::None;
  toggle->targetGraphic = image;
  // Up and down share one sprite per state, so pressing does not change the picture; only
  // switching does.
  toggle->UpSpriteForOffState = toggle->DownSpriteForOffState = engine::DefaultControls::Switch(false);
  toggle->UpSpriteForOnState = toggle->DownSpriteForOnState = engine::DefaultControls::Switch(true);
  image->set_sprite(toggle->UpSpriteForOffState);
  return toggle;
}

AwesomeToggle* DialogKit::AddSwitchRow(engine::Transform& parent, const std::string& labelId, engine::Text** label) {
  auto& row = AddRow(parent, "Switch Row", 12);
  engine::Text* text = AddLocalizedText(row, labelId, L::BodySize, L::TextColor);
  // The label takes all the spare width, which pushes the switch to the right end of the row.
  SetSize(text->gameObject(), -1, -1, 1);
  if (label != nullptr) *label = text;
  return AddSwitch(row, "Toggle");
}

engine::InputField* DialogKit::AddInputField(engine::Transform& parent, const std::string& name, const std::string& placeholderId) {
  engine::GameObject* object = engine::DefaultControls::CreateInputField(&parent, "");
  object->set_name(name);
  auto* field = object->GetComponent<engine::InputField>();
  // The default control creates its own texts, which have not been through AddText, so fonts and
  // fallback are set on each of them here. Passing true includes inactive children.
  for (auto* text : object->GetComponentsInChildren<engine::Text>(true)) {
    text->Configure([](engine::TextSettings& s) {
      s.fonts = FontAsset::Default()->FamilyChain();
      s.wrapping = engine::TextWrapping::NoWrap;
      s.vertical = engine::VerticalAlignment::Middle;
    });
    text->gameObject().AddComponent<FontFallbackWorker>();
  }
  if (auto* hint = dynamic_cast<engine::Text*>(field->placeholder.get())) {
    // An empty id means no placeholder text: the hint is left as created and gets no
    // LocalizedText.
    if (!placeholderId.empty()) {
      if (Language::IsInitialized()) hint->set_text(Language::Get(placeholderId));
      hint->gameObject().AddComponent<LocalizedText>()->ID = placeholderId;
    }
  }
  SetSize(*object, -1, 44, 1);
  return field;
}

// labelId is both the translation key of the caption and the stem of the object names, so "x"
// gives "x Group" and "x Field".
engine::InputField* DialogKit::AddLabelledField(engine::Transform& parent, const std::string& labelId, const std::string& placeholderId) {
  auto& group = AddColumnIn(parent, labelId + " Group", 6);
  AddLocalizedText(group, labelId, L::CaptionSize, L::SecondaryText, engine::FontStyle::Bold);
  return AddInputField(group, labelId + " Field", placeholderId);
}

// Relies on CreateScrollView supplying a ScrollRect whose content already has a
// VerticalLayoutGroup; that group is adjusted here, not added.
DialogKit::ScrollList DialogKit::AddScrollList(engine::Transform& parent, const std::string& name, float height) {
  engine::GameObject* object = engine::DefaultControls::CreateScrollView(&parent);
  object->set_name(name);
  SetSize(*object, -1, height, 1);
  ScrollList list;
  list.root = dynamic_cast<engine::RectTransform*>(&object->transform());
  list.scrollRect = object->GetComponent<engine::ScrollRect>();
  list.content = list.scrollRect->content.get();
  auto* layout = list.content->gameObject().GetComponent<engine::VerticalLayoutGroup>();
  layout->padding = {4, 4, 4, 4};
  layout->spacing = 2;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = true;
  layout->childForceExpandHeight = false;
  object->AddComponent<ScrollbarAutoHide>()->scrollRect = list.scrollRect;
  return list;
}

engine::RectTransform& DialogKit::AddButtonRow(engine::Transform& parent) {
  auto& row = L::NewRect("Buttons", parent);
  auto* layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = L::ButtonSpacing;
  layout->childAlignment = engine::TextAnchor::MiddleRight;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  return row;
}

// Stores the buttons in the dialog's own members. Cancel is added first, so it stands to the left
// of Confirm. Both labels come from L::AddButton and therefore need Localize for fonts and
// translation.
void DialogKit::AddCancelAndConfirm(Dialog& dialog, engine::Transform& parent, const std::string& confirmId, engine::Text** confirmLabel) {
  auto& row = AddButtonRow(parent);
  engine::Text* cancel = nullptr;
  engine::Text* confirm = nullptr;
  dialog.CancelButton = L::AddButton("Cancel", row, false, &cancel);
  dialog.ConfirmButton = L::AddButton("Confirm", row, true, &confirm);
  Localize(*cancel, "cancel");
  Localize(*confirm, confirmId);
  if (confirmLabel != nullptr) *confirmLabel = confirm;
}

float DialogKit::ResizingWidth(float aspectRatio, float narrowWidth, float wideWidth) {
  // 0.7777778 is 16/9 - 1, so t runs from 0 on a square screen to 1 at 16:9. With widths 400 and
  // 700, an aspect ratio of 1.3888889 gives t = 0.5 and a width of 550.
  const float t = std::clamp((aspectRatio - 1.0f) / 0.7777778f, 0.0f, 1.0f);
  const float width = narrowWidth + (wideWidth - narrowWidth) * t;
  // The floor of 200 applies to the screen limit and not to the result: it keeps a tiny or zero
  // screen size from giving a negative width, while a computed width of 150 stays 150.
  return std::min(width, std::max(200.0f, engine::Canvas::ScreenSize().x - 2 * L::ScreenMargin));
}

// minimum must not exceed maximum, as std::clamp requires. If the screen less its margins is 800
// high and the limits are 120 and 400, reserving 300 leaves 500 and gives 400, while reserving 750
// leaves 50 and gives 120.
float DialogKit::ListHeight(float reserved, float minimum, float maximum) {
  return std::clamp(engine::Canvas::ScreenSize().y - 2 * L::ScreenMargin - reserved, minimum, maximum);
}

float DialogKit::ScreenAspectRatio() {
  const engine::Vector2 size = engine::Canvas::ScreenSize();
  // A screen without height counts as square, which avoids a division by zero and makes
  // ResizingWidth start from its narrow width.
  return size.y > 0 ? size.x / size.y : 1.0f;
}

// Adds the background to the object itself, not to a child, so the panel follows the size of the
// group it lies behind.
engine::Image* DialogKit::AddWell(engine::GameObject& object) {
  auto* image = object.AddComponent<engine::Image>();
  image->set_sprite(L::RoundedSprite(L::ButtonRadius, engine::UIPalette::appBackground, L::Border));
  image->type = engine::Image::Type::Sliced;
  return image;
}

}  // namespace melodeck
