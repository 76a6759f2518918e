/*
 * Builds the side menu in one pass and wires it to its controller. The order of creation is the
 * stacking order: corner buttons and dragger first, then the tint over them, then the panel over
 * the tint. The menu starts closed, with the tint and the contents inactive and the panel out past
 * the left edge. The controller is added after the objects it refers to; the dragger, the menu
 * button and the tint then get it as their target.
 */
#include "editor/sidemenu/SideMenuLayer.h"

#include <string>
#include <utility>

#include "editing/dialogs/DialogKit.h"
#include "editor/sidemenu/SideMenuController.h"
#include "editor/sidemenu/SideMenuDragger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/text/GlyphSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/input/InputContextComponent.h"

namespace melodeck {

using L = DialogLook;

namespace {

constexpr const char* kMenuIcon = "\xee\x97\x92";  // menu
constexpr float kHeaderHeight = 104;
// Twice the 24 units at which a menu row draws its icon.
constexpr int kIconPixels = 48;

// The icon keys of the entry table and their glyphs.
const std::pair<const char*, char32_t> kIcons[] = {
    {"New", 0xE89C},     {"Paste", 0xE14F},  {"Option", 0xE8B8}, {"Save", 0xE161},    {"SaveAs", 0xE173},
    {"Load", 0xE2C8},    {"Import", 0xE2C4}, {"Export", 0xE2C6}, {"Help", 0xE887},    {"Credits", 0xE88E},
    {"Back", 0xE5C4},    {"Exit", 0xE879},   {"Donate", 0xE87D},
};

// Size and position stay with the caller. On an axis where both anchors are equal, sizeDelta is
// the size itself; where they span the parent, it is added to the parent's size. So {kPanelWidth,
// 0} on anchors {0, 0} to {0, 1} is 320 wide and as tall as the parent.
engine::RectTransform& Anchored(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 pivot) {
  auto& rect = L::NewRect(name, parent);
  rect.set_anchorMin(anchorMin);
  rect.set_anchorMax(anchorMax);
  rect.set_pivot(pivot);
  return rect;
}

engine::Button* CornerMenuButton(engine::Transform& parent) {
  engine::Button* button = DialogKit::AddIconButton(parent, "Menu Button", kMenuIcon);
  DialogKit::SetSize(button->gameObject(), 40, 40);
  return button;
}

}  // namespace

SideMenuLayer::Parts SideMenuLayer::Build(engine::RectTransform& canvasRoot) {
  engine::ConstructionScope scope;
  Parts parts;
  auto& root = L::Stretch(L::NewRect(ObjectName, canvasRoot));
  root.gameObject().set_name(ObjectName);

  auto& corner = Anchored("Corner Buttons", root, {0, 1}, {0, 1}, {0, 1});
  corner.set_anchoredPosition({16, -16});
  // Room for two 40-wide buttons and the gap between them: 40 + 8 + 40 = 88 of 96.
  corner.set_sizeDelta({96, 40});
  auto* cornerLayout = corner.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  cornerLayout->spacing = 8;
  cornerLayout->childControlWidth = cornerLayout->childControlHeight = true;
  cornerLayout->childForceExpandWidth = cornerLayout->childForceExpandHeight = false;
  engine::Button* menuButton = CornerMenuButton(corner);
  parts.cornerButtons = &corner;

  auto& dragger = Anchored("Side Menu Dragger", root, {0, 0}, {0, 1}, {0, 0.5f});
  // The canvas height less 160, which the centred pivot splits into 80 free at each end. The menu
  // button ends at 16 + 40 = 56 from the top, so the handle stays clear of it.
  dragger.set_sizeDelta({12, -160});
  auto* draggerImage = dragger.gameObject().AddComponent<engine::Image>();
  // Invisible, but the image is what pointer events hit.
  draggerImage->set_color(engine::Color::clear());
  auto* draggerHandler = dragger.gameObject().AddComponent<SideMenuDragger>();

  auto& tint = L::Stretch(L::NewRect("Sidebar Background Tint", root));
  auto* tintImage = tint.gameObject().AddComponent<engine::Image>();
  tintImage->set_color(engine::Color::black().WithAlpha(0));
  tintImage->set_raycastTarget(false);
  auto* tintButton = tint.gameObject().AddComponent<engine::Button>();
  // Without a transition the button's states leave the image's colour, which is the tint, alone.
  tintButton->transition = engine::Selectable::Transition::None;
  tint.gameObject().SetActive(false);

  auto& panel = Anchored("Moving Sidebar", root, {0, 0}, {0, 1}, {0, 0.5f});
  panel.set_sizeDelta({kPanelWidth, 0});
  // The pivot is on the left edge, so at -320 the panel's right edge lies on the screen's left
  // edge; at 0 the panel is fully in view.
  panel.set_anchoredPosition({-kPanelWidth, 0});
  auto* panelImage = panel.gameObject().AddComponent<engine::Image>();
  panelImage->set_sprite(L::RoundedSprite(1, L::Surface, L::Border));
  panelImage->type = engine::Image::Type::Sliced;

  auto& header = Anchored("Header", panel, {0, 1}, {1, 1}, {0.5f, 1});
  header.set_sizeDelta({0, kHeaderHeight});
  auto& logo = Anchored("Side Menu Logo", header, {0, 1}, {1, 1}, {0, 1});
  logo.set_sizeDelta({-32, 40});
  // Measured from the header's top, the logo takes 20 to 60 and the version 64 to 84. A width of
  // -32 with an offset of 16 leaves 16 free on both sides.
  logo.set_anchoredPosition({16, -20});
  engine::Text* appName = DialogKit::AddLocalizedText(logo, "app-name", 28, L::Primary, engine::FontStyle::Bold);
  L::Stretch(appName->rectTransform());
  appName->set_alignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
  logo.gameObject().SetActive(false);
  engine::Text* version = DialogKit::AddText(header, "Version", L::CaptionSize, L::SecondaryText);
  auto& versionRect = version->rectTransform();
  versionRect.set_anchorMin({0, 1});
  versionRect.set_anchorMax({1, 1});
  versionRect.set_pivot({0, 1});
  versionRect.set_sizeDelta({-32, 20});
  versionRect.set_anchoredPosition({16, -64});
  auto& headerLine = Anchored("Line", header, {0, 0}, {1, 0}, {0.5f, 0});
  headerLine.set_sizeDelta({0, 1});
  headerLine.gameObject().AddComponent<engine::Image>()->set_color(L::Border);

  auto& contents = L::Stretch(L::NewRect("Sidebar Contents", panel));
  // Lowers only the top edge, so the contents start right under the header and still reach the
  // panel's bottom.
  contents.set_offsetMax({0, -kHeaderHeight});
  auto& rows = L::Stretch(L::NewRect("Menu Rows", contents));
  auto* rowsLayout = rows.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  rowsLayout->padding = {0, 0, 8, 8};
  rowsLayout->childControlWidth = rowsLayout->childControlHeight = true;
  rowsLayout->childForceExpandWidth = true;
  rowsLayout->childForceExpandHeight = false;
  contents.gameObject().SetActive(false);

  auto* context = root.gameObject().AddComponent<InputContextComponent>();
  context->priority = InputContextPriority::Level2;
  context->enableOnAwake = true;
  auto* controller = root.gameObject().AddComponent<SideMenuController>();
  context->inputMappers = {engine::Ref<engine::Component>(controller)};
  for (const auto& [key, glyph] : kIcons) {
    auto sprite = engine::GlyphSprite::Icon(glyph, kIconPixels, std::string(IconPrefix) + key);
    // A glyph that gives no sprite is left out of the list instead of being stored as null.
    if (sprite) controller->icons.push_back(std::move(sprite));
  }
  controller->movingSidebar = &panel;
  controller->sidebarContents = &contents.gameObject();
  controller->sidebarBackgroundTint = tintImage;
  controller->menuParent = &rows;
  controller->versionText = version;
  controller->sideMenuDragger = &dragger.gameObject();
  controller->sideMenuLogo = &logo.gameObject();
  controller->canvas = &canvasRoot;
  draggerHandler->controller = controller;
  engine::Ref<SideMenuController> ref(controller);
  menuButton->onClick.AddListener([ref] {
    if (ref) ref->OnMenuButtonClick();
  });
  tintButton->onClick.AddListener([ref] {
    if (ref) ref->OnSidebarBlockerClick();
  });
  parts.controller = controller;
  return parts;
}

}  // namespace melodeck
