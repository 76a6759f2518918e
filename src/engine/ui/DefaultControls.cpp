/*
 * Draws the sprites of the UI controls pixel by pixel and assembles the controls as trees of
 * objects under a given parent. The sprite functions look in one shared cache first and draw only
 * on a miss; the cache owns its sprites until the program ends, and many controls share a white
 * sprite and differ in tint. The builders make the root, add the control's component, build the
 * children and then hand them to the component. Where a control has visuals to refresh, that comes
 * last, because the component is added before the parts it drives exist.
 */
#include "engine/ui/DefaultControls.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIPalette.h"

namespace engine {

namespace {
// Sprites are drawn at two pixels per canvas unit.
constexpr float kScale = 2.0f;
constexpr float kPixelsPerUnit = 100.0f * kScale;

// Signed distance in pixels from a point to the edge of a rounded box: negative inside, zero on
// the edge, positive outside. With half sizes of 10 and radius 4, the centre gives -6 - 4 = -10
// and the middle of the right side gives 4 - 4 = 0.
float RoundedBoxDistance(float px, float py, float cx, float cy, float halfW, float halfH, float radius) {
  float qx = std::fabs(px - cx) - (halfW - radius);
  float qy = std::fabs(py - cy) - (halfH - radius);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

Color32 Mix(Color a, Color b, float t, float coverage) {
  Color c = Color::Lerp(a, b, t);
  c.a *= coverage;
  return c;
}

std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
  static std::map<std::string, std::shared_ptr<Sprite>> cache;
  return cache;
}

// Gives keys such as "shadow:12.000000:12.000000". Every value that changes the drawing must be
// passed in, or two different sprites would share one entry. Numbers are written with six
// decimals, so smaller differences do not count.
std::string Key(const char* kind, std::initializer_list<float> values) {
  std::string k = kind;
  for (float v : values) k += ":" + std::to_string(v);
  return k;
}

RectTransform& NewRect(const std::string& name, Transform* parent) {
  return dynamic_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

// Fills the parent with insets (left, bottom, right, top).
void Stretch(RectTransform& r, float left = 0, float bottom = 0, float right = 0, float top = 0) {
  r.set_anchorMin({0, 0});
  r.set_anchorMax({1, 1});
  r.set_offsetMin({left, bottom});
  // offsetMax is measured from the parent's top right corner, so the right and top insets change
  // sign. A negative inset reaches outside the parent: -12 on the right becomes +12.
  r.set_offsetMax({-right, -top});
}

void Preferred(GameObject& o, float width, float height) {
  auto* e = o.AddComponent<LayoutElement>();
  e->preferredWidthValue = width;
  e->preferredHeightValue = height;
  e->minHeightValue = height;
}

Image* AddImage(GameObject& o, std::shared_ptr<Sprite> sprite, Color color = Color::white()) {
  auto* image = o.AddComponent<Image>();
  image->set_sprite(std::move(sprite));
  image->type = Image::Type::Sliced;
  image->set_color(color);
  return image;
}

Text* AddLabel(GameObject& o, const std::string& text, float size, Color color, HorizontalAlignment h = HorizontalAlignment::Left) {
  auto* t = o.AddComponent<Text>();
  t->set_text(text);
  t->set_fontSize(size);
  t->set_color(color);
  t->Configure([&](TextSettings& s) {
    s.horizontal = h;
    s.vertical = VerticalAlignment::Middle;
    s.wrapping = TextWrapping::NoWrap;
  });
  return t;
}

// Tints that take a primary fill to its pressed colour.
ColorBlock PrimaryColors() {
  ColorBlock c;
  c.highlightedColor = Color(0.93f, 0.94f, 0.96f, 1);
  // A tint multiplies the graphic's own colour, so the pressed tint is the ratio of the two
  // palette colours: for example 0.4 over 0.5 gives 0.8, and 0.5 times 0.8 is 0.4 again. The
  // channels of primary must be above zero. Danger buttons use the same ratios on their own fill.
  c.pressedColor = Color(UIPalette::primaryPressed.r / UIPalette::primary.r, UIPalette::primaryPressed.g / UIPalette::primary.g,
                         UIPalette::primaryPressed.b / UIPalette::primary.b, 1);
  c.selectedColor = Color::white();
  c.fadeDuration = 0.15f;
  return c;
}

ColorBlock SurfaceColors() {
  ColorBlock c;
  c.highlightedColor = Color(0.96f, 0.97f, 0.99f, 1);
  c.pressedColor = Color(0.90f, 0.92f, 0.96f, 1);
  c.selectedColor = Color::white();
  c.fadeDuration = 0.15f;
  return c;
}
}  // namespace

std::shared_ptr<Sprite> DefaultControls::RoundedRect(float radius, Color fill, Color border, float borderWidth) {
  std::string key = Key("rounded", {radius, fill.r, fill.g, fill.b, fill.a, border.r, border.g, border.b, border.a, borderWidth});
  // operator[] adds an empty pointer on the first request, and a map reference stays valid while
  // other entries are added, so the finished sprite can be stored through slot at the end.
  auto& slot = Cache()[key];
  if (slot) return slot;
  float r = radius * kScale, bw = borderWidth * kScale;
  // The slice border is the radius rounded up plus one pixel, and two more pixels form the middle
  // that stretches. Radius 8 gives r = 16, corner = 17 and n = 17 * 2 + 2 = 36.
  int corner = static_cast<int>(std::ceil(r)) + 1;
  int n = corner * 2 + 2;
  auto texture = Texture2D::Create(n, n);
  float half = static_cast<float>(n) * 0.5f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      float d = RoundedBoxDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, half, half, half, half, r);
      // Sampling at pixel centres puts the outermost straight row at d = -0.5, which gives full
      // coverage, while a pixel centred on the curve has d = 0 and gives 0.5. That smooths the
      // corners and keeps the straight sides solid.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      // The ring reaches bw pixels inwards. For a border of 1 unit bw is 2, so d = -0.5 and -1.5
      // give 1 and d = -2.5 gives 0. Without the test for zero width, the curve's edge pixels
      // would blend towards the border colour even with no border.
      float ring = bw > 0 ? std::clamp(d + bw + 0.5f, 0.0f, 1.0f) : 0.0f;
      texture->SetPixel(x, y, Mix(fill, border, ring, coverage));
    }
  }
  texture->Apply();
  float b = static_cast<float>(corner);
  slot = Sprite::Create(texture, {0.5f, 0.5f}, kPixelsPerUnit, {b, b, b, b});
  return slot;
}

std::shared_ptr<Sprite> DefaultControls::Shadow(float radius, float spread) {
  std::string key = Key("shadow", {radius, spread});
  auto& slot = Cache()[key];
  if (slot) return slot;
  float r = radius * kScale, s = spread * kScale;
  // The texture needs room for the fade outside the corner: radius 12 and spread 12 give r = s =
  // 24, corner = 49 and n = 100.
  int corner = static_cast<int>(std::ceil(r + s)) + 1;
  int n = corner * 2 + 2;
  auto texture = Texture2D::Create(n, n);
  float half = static_cast<float>(n) * 0.5f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      float d = RoundedBoxDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, half, half, half - s, half - s, r);
      float t = std::clamp(d / s, 0.0f, 1.0f);
      // Squaring makes the fade steep near the box and gentle at the rim: the alpha is 0.10 at t =
      // 0, 0.025 at t = 0.5 and 0 at t = 1. The spread must be above zero, since t divides by it.
      float alpha = 0.10f * (1.0f - t) * (1.0f - t);
      texture->SetPixel(x, y, Color32(Color(0.12f, 0.14f, 0.19f, alpha)));
    }
  }
  texture->Apply();
  float b = static_cast<float>(corner);
  slot = Sprite::Create(texture, {0.5f, 0.5f}, kPixelsPerUnit, {b, b, b, b});
  return slot;
}

std::shared_ptr<Sprite> DefaultControls::Switch(bool on) {
  auto& slot = Cache()[on ? "switch:on" : "switch:off"];
  if (slot) return slot;
  // The drawing is 88 by 48 pixels and has no slice border, so it needs a rectangle of the same
  // proportions, such as the 44 by 24 in CreateToggle, for the knob to stay round.
  const int w = static_cast<int>(44 * kScale), h = static_cast<int>(24 * kScale);
  auto texture = Texture2D::Create(w, h);
  Color track = on ? UIPalette::primary : UIPalette::track;
  float knobX = (on ? 32.0f : 12.0f) * kScale, knobY = 12.0f * kScale, knobR = 9.0f * kScale;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      float d = RoundedBoxDistance(px, py, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, h * 0.5f);
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      float kd = std::sqrt((px - knobX) * (px - knobX) + (py - knobY) * (py - knobY)) - knobR;
      float knob = std::clamp(0.5f - kd, 0.0f, 1.0f);
      texture->SetPixel(x, y, Mix(track, Color::white(), knob, coverage));
    }
  }
  texture->Apply();
  slot = Sprite::Create(texture, {0.5f, 0.5f}, kPixelsPerUnit);
  return slot;
}

GameObject* DefaultControls::CreatePanel(Transform* parent, const std::string& name) {
  RectTransform& r = NewRect(name, parent);
  r.set_sizeDelta({400, 300});
  // The soft shadow, slightly lower, then the card; both outside the panel's layout and drawn
  // before its content.
  RectTransform& shadow = NewRect("Shadow", &r);
  // The shadow sprite fades over 12 units, so reaching 12 beyond the sides puts its solid part
  // level with the card. 16 below and 8 above instead of 12 and 12 lowers it by 4.
  Stretch(shadow, -12, -16, -12, -8);
  AddImage(shadow.gameObject(), Shadow(12, 12))->set_raycastTarget(false);
  // Left out of layout, so a layout group put on the panel arranges the content and does not move
  // the shadow or the card.
  shadow.gameObject().AddComponent<LayoutElement>()->ignoreLayoutValue = true;
  RectTransform& card = NewRect("Background", &r);
  Stretch(card);
  AddImage(card.gameObject(), RoundedRect(12, UIPalette::surface, UIPalette::border, 1));
  card.gameObject().AddComponent<LayoutElement>()->ignoreLayoutValue = true;
  return &r.gameObject();
}

GameObject* DefaultControls::CreateText(Transform* parent, const std::string& text, float size, Color color) {
  RectTransform& r = NewRect("Text", parent);
  // An alpha of zero, the default argument, stands for the palette's text colour, so a caller
  // cannot ask for fully transparent text here.
  if (color.a == 0) color = UIPalette::text;
  Text* t = AddLabel(r.gameObject(), text, size, color);
  t->Configure([](TextSettings& s) { s.wrapping = TextWrapping::Wrap; });
  r.set_sizeDelta({200, std::ceil(size * 1.5f)});
  return &r.gameObject();
}

GameObject* DefaultControls::CreateButton(Transform* parent, const std::string& label, ButtonStyle style) {
  RectTransform& r = NewRect("Button", parent);
  r.set_sizeDelta({120, 40});
  if (style == ButtonStyle::Secondary) {
    AddImage(r.gameObject(), RoundedRect(8, UIPalette::surface, UIPalette::primary, 1));
  } else {
    AddImage(r.gameObject(), RoundedRect(8, Color::white()), style == ButtonStyle::Danger ? UIPalette::danger : UIPalette::primary);
  }
  auto* button = r.gameObject().AddComponent<Button>();
  button->colors = style == ButtonStyle::Secondary ? SurfaceColors() : PrimaryColors();
  RectTransform& text = NewRect("Text", &r);
  Stretch(text, 16, 0, 16, 0);
  Text* t = AddLabel(text.gameObject(), label, 16, style == ButtonStyle::Secondary ? UIPalette::primary : Color::white(),
                     HorizontalAlignment::Center);
  t->Configure([](TextSettings& s) { s.style = FontStyle::Bold; });
  // Measured after the label is set to bold, since that can change its width. A text 100 wide plus
  // 16 of inset on both sides is 132, rounded up to 136 on the 8-unit grid; short labels stop at
  // 88. A later change of label does not update this width.
  float width = std::max(88.0f, std::ceil((t->preferredWidth() + 32.0f) / 8.0f) * 8.0f);
  r.set_sizeDelta({width, 40});
  Preferred(r.gameObject(), width, 40);
  return &r.gameObject();
}

GameObject* DefaultControls::CreateToggle(Transform* parent, const std::string& label, bool on) {
  RectTransform& r = NewRect("Toggle", parent);
  r.set_sizeDelta({240, 40});
  // The row takes the clicks; the switch shows the state.
  auto* hit = r.gameObject().AddComponent<Image>();
  hit->set_color(Color::clear());
  auto* toggle = r.gameObject().AddComponent<Toggle>();
  toggle->transition = Selectable::Transition::None;
  RectTransform& track = NewRect("Background", &r);
  track.set_anchorMin({1, 0.5f});
  track.set_anchorMax({1, 0.5f});
  track.set_pivot({1, 0.5f});
  track.set_sizeDelta({44, 24});
  track.set_anchoredPosition({0, 0});
  auto* off = track.gameObject().AddComponent<Image>();
  off->set_sprite(Switch(false));
  // The on picture covers the off picture exactly, so showing or hiding this one graphic is enough
  // to flip the switch.
  RectTransform& check = NewRect("Checkmark", &track);
  Stretch(check);
  auto* onImage = check.gameObject().AddComponent<Image>();
  onImage->set_sprite(Switch(true));
  toggle->graphic = onImage;
  toggle->SetIsOnWithoutNotify(on);
  RectTransform& text = NewRect("Label", &r);
  Stretch(text, 0, 0, 56, 0);
  AddLabel(text.gameObject(), label, 16, UIPalette::text);
  Preferred(r.gameObject(), 240, 40);
  return &r.gameObject();
}

GameObject* DefaultControls::CreateSlider(Transform* parent) {
  RectTransform& r = NewRect("Slider", parent);
  r.set_sizeDelta({240, 40});
  auto* hit = r.gameObject().AddComponent<Image>();
  hit->set_color(Color::clear());
  auto* slider = r.gameObject().AddComponent<Slider>();
  slider->transition = Selectable::Transition::None;
  RectTransform& back = NewRect("Background", &r);
  back.set_anchorMin({0, 0.5f});
  back.set_anchorMax({1, 0.5f});
  // With the anchors on both sides, -20 is relative to the parent: a 240 row gets a track of 220,
  // from 10 to 230. The handle's centre runs between the same points, as its area is inset by 10,
  // half its width.
  back.set_sizeDelta({-20, 4});
  back.set_anchoredPosition({0, 0});
  AddImage(back.gameObject(), RoundedRect(2, Color::white()), UIPalette::track);
  RectTransform& fillArea = NewRect("Fill Area", &r);
  fillArea.set_anchorMin({0, 0.5f});
  fillArea.set_anchorMax({1, 0.5f});
  fillArea.set_sizeDelta({-20, 4});
  fillArea.set_anchoredPosition({0, 0});
  RectTransform& fill = NewRect("Fill", &fillArea);
  Stretch(fill);
  AddImage(fill.gameObject(), RoundedRect(2, Color::white()), UIPalette::primary);
  RectTransform& handleArea = NewRect("Handle Slide Area", &r);
  Stretch(handleArea, 10, 0, 10, 0);
  RectTransform& handle = NewRect("Handle", &handleArea);
  handle.set_anchorMin({0, 0});
  handle.set_anchorMax({0, 1});
  // Stretched vertically, the height is 40 - 20 = 20 in a row of 40, which with the width of 20
  // and the radius of 10 makes a circle.
  handle.set_sizeDelta({20, -20});
  handle.set_anchoredPosition({0, 0});
  AddImage(handle.gameObject(), RoundedRect(10, Color::white(), UIPalette::primary, 2));
  slider->fillRect = &fill;
  slider->handleRect = &handle;
  slider->targetGraphic = handle.gameObject().GetComponent<Image>();
  slider->UpdateVisuals();
  Preferred(r.gameObject(), 240, 40);
  return &r.gameObject();
}

GameObject* DefaultControls::CreateScrollbar(Transform* parent) {
  RectTransform& r = NewRect("Scrollbar", parent);
  r.set_sizeDelta({8, 200});
  AddImage(r.gameObject(), RoundedRect(4, Color::white()), UIPalette::appBackground);
  auto* bar = r.gameObject().AddComponent<Scrollbar>();
  bar->direction = Scrollbar::Direction::BottomToTop;
  RectTransform& area = NewRect("Sliding Area", &r);
  Stretch(area);
  RectTransform& handle = NewRect("Handle", &area);
  Stretch(handle);
  auto* image = AddImage(handle.gameObject(), RoundedRect(4, Color::white()), UIPalette::track);
  bar->handleRect = &handle;
  bar->targetGraphic = image;
  bar->colors = SurfaceColors();
  bar->UpdateVisuals();
  return &r.gameObject();
}

GameObject* DefaultControls::CreateScrollView(Transform* parent) {
  RectTransform& r = NewRect("Scroll View", parent);
  r.set_sizeDelta({300, 320});
  AddImage(r.gameObject(), RoundedRect(8, UIPalette::surface, UIPalette::border, 1));
  auto* scroll = r.gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  RectTransform& viewport = NewRect("Viewport", &r);
  // One unit on three sides leaves the border visible. The 17 on the right makes room for the
  // scrollbar, which takes the span from 4 to 12 units off the edge, and a gap of 5 beside it.
  Stretch(viewport, 1, 1, 17, 1);
  viewport.gameObject().AddComponent<RectMask2D>();
  RectTransform& content = NewRect("Content", &viewport);
  content.set_anchorMin({0, 1});
  content.set_anchorMax({1, 1});
  // A pivot at the top makes the content grow downwards when the fitter changes its height; the
  // width follows the viewport through the anchors.
  content.set_pivot({0.5f, 1});
  content.set_sizeDelta({0, 0});
  content.set_anchoredPosition({0, 0});
  auto* layout = content.gameObject().AddComponent<VerticalLayoutGroup>();
  layout->childForceExpandHeight = false;
  content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  GameObject* barObject = CreateScrollbar(&r);
  auto& bar = dynamic_cast<RectTransform&>(barObject->transform());
  bar.set_anchorMin({1, 0});
  bar.set_anchorMax({1, 1});
  bar.set_pivot({1, 1});
  bar.set_sizeDelta({8, -8});
  bar.set_anchoredPosition({-4, -4});
  scroll->content = &content;
  scroll->viewport = &viewport;
  scroll->verticalScrollbar = barObject->GetComponent<Scrollbar>();
  // Rebind the scrollbar now that it is set.
  scroll->set_enabled(false);
  scroll->set_enabled(true);
  return &r.gameObject();
}

GameObject* DefaultControls::CreateInputField(Transform* parent, const std::string& placeholder) {
  RectTransform& r = NewRect("InputField", parent);
  r.set_sizeDelta({240, 40});
  auto* image = AddImage(r.gameObject(), RoundedRect(8, UIPalette::surface, UIPalette::border, 1));
  auto* field = r.gameObject().AddComponent<InputField>();
  field->colors = SurfaceColors();
  field->targetGraphic = image;
  RectTransform& hint = NewRect("Placeholder", &r);
  Stretch(hint, 12, 0, 12, 0);
  AddLabel(hint.gameObject(), placeholder, 16, UIPalette::secondaryText);
  RectTransform& text = NewRect("Text", &r);
  Stretch(text, 12, 0, 12, 0);
  field->textComponent = AddLabel(text.gameObject(), "", 16, UIPalette::text);
  field->placeholder = hint.gameObject().GetComponent<Text>();
  field->SetTextWithoutNotify("");
  Preferred(r.gameObject(), 240, 40);
  return &r.gameObject();
}

GameObject* DefaultControls::CreateDropdown(Transform* parent, const std::vector<std::string>& options) {
  RectTransform& r = NewRect("Dropdown", parent);
  r.set_sizeDelta({240, 40});
  auto* image = AddImage(r.gameObject(), RoundedRect(8, UIPalette::surface, UIPalette::border, 1));
  auto* dropdown = r.gameObject().AddComponent<Dropdown>();
  dropdown->colors = SurfaceColors();
  dropdown->targetGraphic = image;
  RectTransform& caption = NewRect("Label", &r);
  Stretch(caption, 12, 0, 40, 0);
  dropdown->captionText = AddLabel(caption.gameObject(), "", 16, UIPalette::text);
  RectTransform& arrow = NewRect("Arrow", &r);
  arrow.set_anchorMin({1, 0});
  arrow.set_anchorMax({1, 1});
  arrow.set_pivot({1, 0.5f});
  arrow.set_sizeDelta({40, 0});
  arrow.set_anchoredPosition({0, 0});
  AddLabel(arrow.gameObject(), "\u25BE", 16, UIPalette::secondaryText, HorizontalAlignment::Center);

  // The list template: a card with a scroll view of 40-unit items, 4 units below the field.
  RectTransform& templ = NewRect("Template", &r);
  templ.set_anchorMin({0, 0});
  templ.set_anchorMax({1, 0});
  templ.set_pivot({0.5f, 1});
  // Room for five items: 5 * 40 plus the viewport's insets of 4 above and below is 208.
  // Dropdown::Show shrinks its copy for fewer options, and more than five scroll.
  templ.set_sizeDelta({0, 208});
  templ.set_anchoredPosition({0, -4});
  AddImage(templ.gameObject(), RoundedRect(8, UIPalette::surface, UIPalette::border, 1));
  auto* scroll = templ.gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  RectTransform& viewport = NewRect("Viewport", &templ);
  Stretch(viewport, 1, 4, 1, 4);
  viewport.gameObject().AddComponent<RectMask2D>();
  RectTransform& content = NewRect("Content", &viewport);
  content.set_anchorMin({0, 1});
  content.set_anchorMax({1, 1});
  content.set_pivot({0.5f, 1});
  // Exactly the height of one item. Dropdown::Show takes any height beyond one item as padding and
  // adds it to the finished list, so a larger number here would leave a gap.
  content.set_sizeDelta({0, 40});
  content.set_anchoredPosition({0, 0});
  RectTransform& item = NewRect("Item", &content);
  item.set_anchorMin({0, 1});
  item.set_anchorMax({1, 1});
  item.set_pivot({0.5f, 1});
  item.set_sizeDelta({0, 40});
  item.set_anchoredPosition({0, 0});
  auto* itemBack = item.gameObject().AddComponent<Image>();
  itemBack->set_color(Color::white());
  auto* toggle = item.gameObject().AddComponent<Toggle>();
  toggle->colors = SurfaceColors();
  toggle->targetGraphic = itemBack;
  RectTransform& check = NewRect("Item Checkmark", &item);
  check.set_anchorMin({1, 0});
  check.set_anchorMax({1, 1});
  check.set_pivot({1, 0.5f});
  check.set_sizeDelta({40, 0});
  check.set_anchoredPosition({0, 0});
  toggle->graphic = AddLabel(check.gameObject(), "\u2713", 16, UIPalette::primary, HorizontalAlignment::Center);
  RectTransform& label = NewRect("Item Label", &item);
  Stretch(label, 12, 0, 40, 0);
  dropdown->itemText = AddLabel(label.gameObject(), "Option", 16, UIPalette::text);
  scroll->content = &content;
  scroll->viewport = &viewport;
  dropdown->templateRect = &templ;
  // Dropdown::OnEnable hides only a template that is already assigned, so this one, assigned
  // later, is hidden here.
  templ.gameObject().SetActive(false);
  dropdown->AddOptions(options);
  Preferred(r.gameObject(), 240, 40);
  return &r.gameObject();
}

}  // namespace engine
