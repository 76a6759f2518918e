/*
 * Builds the object trees of the context menu in code: a level, an entry and a separator. Register
 * hands the builders to engine::Templates under their paths, and Instantiate then produces the
 * objects by path, so registration has to come first. A built level carries the paths of the other
 * two templates, which the popup uses to fill itself row by row. ItemPreferredWidth measures an
 * entry template on its own, so a level's width follows from the template and not from its labels.
 */
#include "editing/contextmenu/ContextMenuTemplates.h"

#include "engine/core/LayerMask.h"

#include <map>

#include "editing/contextmenu/RightMouseContextMenuPopup.h"
#include "editing/contextmenu/RightMouseContextMenuPopupItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

namespace {

using engine::Color;
using L = DialogLook;

// A dark surface: the labels are white, and a level under an open sub-menu darkens.
constexpr Color kFill = Color::FromBytes(0x2A, 0x2F, 0x3A);
constexpr Color kBorder = Color::FromBytes(0x44, 0x4B, 0x5A);
constexpr char32_t kChevronRight = 0xE5CC;

// Encodes one code point between 0x80 and 0xFFFF as UTF-8, in two bytes below 0x800 and in three
// from there on. For 0xE5CC the bytes are 0xE0 | 0xE = 0xEE, 0x80 | 0x17 = 0x97 and 0x80 | 0x0C =
// 0x8C.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (c & 0x3F));
  return out;
}

// A template's root: under the parent it is instantiated into, or at the top when there is none.
engine::RectTransform& NewRoot(const std::string& name, engine::Transform* parent) {
  auto* object = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  return dynamic_cast<engine::RectTransform&>(object->transform());
}

// The editor tells a press on the menu by the tag of the interface object (on the layer "UI") under it.
engine::RectTransform& Tagged(engine::RectTransform& rect) {
  // The layer number is looked up on the first call and reused for the objects tagged later.
  static const int uiLayer = engine::LayerMask::NameToLayer("UI");
  rect.gameObject().set_tag(RightMouseContextMenuPopup::kTag);
  rect.gameObject().set_layer(uiLayer);
  return rect;
}

// Relies on Stretch to tie the rect to its parent's edges. offsetMax counts outwards from the
// top-right corner, hence the minus: insets of 16 and 36 in an entry 248 wide leave 196 for the
// label.
engine::RectTransform& Inset(engine::RectTransform& rect, float left, float right) {
  L::Stretch(rect);
  rect.set_offsetMin({left, 0});
  rect.set_offsetMax({-right, 0});
  return rect;
}

engine::Text* AddLabel(engine::RectTransform& parent, const std::string& name, float size, engine::HorizontalAlignment h) {
  auto& rect = Tagged(L::NewRect(name, parent));
  auto* text = rect.gameObject().AddComponent<engine::Text>();
  text->set_raycastTarget(false);
  text->set_color(RightMouseContextMenuPopupItem::kEnabledColor);
  text->Configure([&](engine::TextSettings& s) {
    s.fontSize = size;
    s.color = Color::white();
    s.horizontal = h;
    s.vertical = engine::VerticalAlignment::Middle;
    s.wrapping = engine::TextWrapping::NoWrap;
    s.richText = false;
  });
  return text;
}

engine::GameObject* BuildLevel(engine::Transform* parent) {
  auto& rect = Tagged(NewRoot("Context Menu", parent));
  // Both anchors share one point, so sizeDelta is the level's whole size, which is how the popup's
  // ComputeSize sets it. The pivot is the top-left corner, the corner that SetPosition places.
  rect.set_anchorMin({0.5f, 0.5f});
  rect.set_anchorMax({0.5f, 0.5f});
  rect.set_pivot({0, 1});
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->set_sprite(L::RoundedSprite(L::ButtonRadius, kFill, kBorder));
  image->type = engine::Image::Type::Sliced;
  auto* layout = rect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {ContextMenuTemplates::kPadding, ContextMenuTemplates::kPadding, ContextMenuTemplates::kPadding,
                     ContextMenuTemplates::kPadding};
  // Entries are widened to fill the level but not stretched in height, so the rows keep the
  // preferred heights that ComputeSize adds up.
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = true;
  layout->childForceExpandHeight = false;
  auto* popup = rect.gameObject().AddComponent<RightMouseContextMenuPopup>();
  popup->itemTemplate = ContextMenuTemplates::kItemTemplate;
  popup->separatorTemplate = ContextMenuTemplates::kSeparatorTemplate;
  return &rect.gameObject();
}

engine::GameObject* BuildItem(engine::Transform* parent) {
  auto& rect = Tagged(NewRoot("Context Menu Item", parent));
  auto* element = rect.gameObject().AddComponent<engine::LayoutElement>();
  element->preferredWidthValue = ContextMenuTemplates::kItemWidth;
  element->minHeightValue = element->preferredHeightValue = ContextMenuTemplates::kItemHeight;
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->set_sprite(L::RoundedSprite(6, Color::white(), Color::white()));
  image->type = engine::Image::Type::Sliced;
  auto* button = rect.gameObject().AddComponent<engine::Button>();
  button->targetGraphic = image;
  // Normal, selected and disabled entries tint the white image with alpha 0, so the level's
  // surface shows through; hover and press paint the bar. A clicked entry therefore keeps no
  // highlight by itself, and the popup sets one explicitly while a sub-menu is open.
  const Color none{1, 1, 1, 0};
  button->colors.normalColor = none;
  button->colors.highlightedColor = L::Primary;
  button->colors.pressedColor = L::PrimaryPressed;
  button->colors.selectedColor = none;
  button->colors.disabledColor = none;
  button->colors.fadeDuration = 0.05f;
  auto* item = rect.gameObject().AddComponent<RightMouseContextMenuPopupItem>();
  engine::Text* label = AddLabel(rect, "Label", L::BodySize, engine::HorizontalAlignment::Left);
  Inset(dynamic_cast<engine::RectTransform&>(label->transform()), 16, 36);
  item->label = label;
  engine::Text* indicator = AddLabel(rect, "Sub-menu Indicator", 22, engine::HorizontalAlignment::Right);
  indicator->Configure([](engine::TextSettings& s) { s.fonts = {engine::FontLibrary::kIconFamily}; });
  indicator->set_text(Utf8(kChevronRight));
  Inset(dynamic_cast<engine::RectTransform&>(indicator->transform()), 0, 8);
  item->subMenuIndicator = indicator;
  return &rect.gameObject();
}

engine::GameObject* BuildSeparator(engine::Transform* parent) {
  auto& rect = Tagged(NewRoot("Context Menu Separator", parent));
  auto* element = rect.gameObject().AddComponent<engine::LayoutElement>();
  element->minHeightValue = element->preferredHeightValue = ContextMenuTemplates::kSeparatorHeight;
  auto& line = Tagged(L::NewRect("Line", rect));
  // The line spans the row at half its height. The negative width delta shortens it by 24, so a
  // row 248 wide gets a line of 224.
  line.set_anchorMin({0, 0.5f});
  line.set_anchorMax({1, 0.5f});
  line.set_sizeDelta({-24, 1});
  auto* image = line.gameObject().AddComponent<engine::Image>();
  image->set_color({1, 1, 1, 0.16f});
  image->set_raycastTarget(false);
  return &rect.gameObject();
}

}  // namespace

void ContextMenuTemplates::Register() {
  engine::Templates::Register(RightMouseContextMenuPopup::kTemplatePath, BuildLevel);
  engine::Templates::Register(kItemTemplate, BuildItem);
  engine::Templates::Register(kSeparatorTemplate, BuildSeparator);
}

// The level's path stands for all three, because Register adds them together.
void ContextMenuTemplates::RegisterIfMissing() {
  if (!engine::Templates::Has(RightMouseContextMenuPopup::kTemplatePath)) Register();
}

// Instantiates the template without a parent, measures it and caches the result by path, so a
// template changed after the first call keeps its old width here. A root that is not a
// RectTransform gives 0, which is cached too.
float ContextMenuTemplates::ItemPreferredWidth(const std::string& path) {
  static std::map<std::string, float> widths;
  if (auto it = widths.find(path); it != widths.end()) return it->second;
  engine::GameObject* probe = engine::Templates::Instantiate(path);
  float width = 0;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&probe->transform())) {
    width = engine::LayoutUtility::GetPreferredWidth(*rect);
  }
  engine::Object::DestroyImmediate(probe);
  widths[path] = width;
  return width;
}

}  // namespace melodeck
