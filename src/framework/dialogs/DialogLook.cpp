/*
 * Draws the dialogs' sprites pixel by pixel from a distance function and assembles texts and
 * buttons around them. The two sprite makers keep their results in static caches, so equal
 * arguments give the same shared sprite, and a change to it shows wherever it is used. AddButton
 * joins the pieces: it takes a rounded sprite, tints it, and puts an AddText label inside a layout
 * group. The caches have no lock, so calls belong on one thread.
 */
#include "framework/dialogs/DialogLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace melodeck {

using engine::Color;
using engine::Color32;

namespace {

// Signed distance from a pixel centre to a rounded rectangle of half size (h, h) and corner r,
// negative inside.
float RoundedDistance(float x, float y, float half, float r) {
  // For half 9 and r 8, the point (8.5, 0.5) gives qx = 7.5 and qy = -0.5, so the distance is 7.5
  // - 8 = -0.5, half a pixel inside the edge. The min term counts only where both q values are
  // negative, in the core away from the corners.
  float qx = std::fabs(x) - (half - r), qy = std::fabs(y) - (half - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// t is not clamped here; the caller passes 0 to 1, where 0 gives a and 1 gives b.
Color32 Mix(Color a, Color b, float t) {
  return Color32(Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t));
}

}  // namespace

std::shared_ptr<engine::Sprite> DialogLook::RoundedSprite(int radius, Color fill, Color border) {
  using Key = std::tuple<int, uint32_t, uint32_t>;
  static std::map<Key, std::shared_ptr<engine::Sprite>> cache;
  // The key holds colours as bytes, so two that round to the same bytes share a sprite. Opaque
  // Primary packs to 0x3A6FF7FF.
  auto packed = [](Color c) {
    Color32 v(c);
    return static_cast<uint32_t>(v.r) << 24 | v.g << 16 | v.b << 8 | v.a;
  };
  Key key{radius, packed(fill), packed(border)};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Radius 8 gives 20 pixels: the shape's half size is 9, which leaves one transparent pixel on
  // each side for the smoothed edge.
  const int size = radius * 2 + 4;
  auto texture = engine::Texture2D::Create(size, size, Color32::clear());
  const float half = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float d = RoundedDistance(x + 0.5f - half, y + 0.5f - half, half - 1.0f, static_cast<float>(radius));
      // Going inwards along a straight side, d is 0.5, -0.5, -1.5: coverage is 0, 1, 1 and inner
      // is 0, 0, 1, which makes one empty pixel, one border pixel, then fill.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      float inner = std::clamp(-0.5f - d, 0.0f, 1.0f);  // a one-pixel border
      Color32 c = Mix(border, fill, inner);
      c.a = static_cast<uint8_t>(std::lround(c.a * coverage));
      texture->SetPixel(x, y, c);
    }
  }
  texture->Apply();
  // The slice border is half the texture, 10 for radius 8, so the whole corner arc stays in the
  // unstretched part.
  float b = static_cast<float>(radius + 2);
  auto sprite = engine::Sprite::Create(texture, {0.5f, 0.5f}, 100.0f, engine::Vector4(b, b, b, b));
  cache[key] = sprite;
  return sprite;
}

std::shared_ptr<engine::Sprite> DialogLook::ShadowSprite(int radius, int blur) {
  static std::map<std::pair<int, int>, std::shared_ptr<engine::Sprite>> cache;
  if (auto it = cache.find({radius, blur}); it != cache.end()) return it->second;
  const int size = (radius + blur) * 2 + 2;
  auto texture = engine::Texture2D::Create(size, size, Color32::clear());
  const float half = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float d = RoundedDistance(x + 0.5f - half, y + 0.5f - half, half - blur, static_cast<float>(radius));
      // t falls from 1 at blur inside the edge to 0 at blur outside it. On the edge itself t is
      // 0.5 and the squared alpha is 64 of 255. blur is a divisor here, so it must be above zero.
      float t = std::clamp(1.0f - (d + blur) / (2.0f * blur), 0.0f, 1.0f);
      texture->SetPixel(x, y, Color32(0, 0, 0, static_cast<uint8_t>(std::lround(255 * t * t))));
    }
  }
  texture->Apply();
  float b = static_cast<float>(radius + blur + 1);
  auto sprite = engine::Sprite::Create(texture, {0.5f, 0.5f}, 100.0f, engine::Vector4(b, b, b, b));
  cache[{radius, blur}] = sprite;
  return sprite;
}

engine::RectTransform& DialogLook::Stretch(engine::RectTransform& rect) {
  rect.set_anchorMin({0, 0});
  rect.set_anchorMax({1, 1});
  rect.set_pivot({0.5f, 0.5f});
  // With the anchors on the parent's corners, sizeDelta is the difference from the parent's size,
  // so zero means the same size.
  rect.set_sizeDelta({0, 0});
  rect.set_anchoredPosition({0, 0});
  return rect;
}

engine::RectTransform& DialogLook::NewRect(const std::string& name, engine::Transform& parent) {
  auto* o = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
  // The cast is to a reference, so an object without a RectTransform would throw std::bad_cast
  // here.
  return dynamic_cast<engine::RectTransform&>(o->transform());
}

engine::Text* DialogLook::AddText(const std::string& name, engine::Transform& parent, float size, Color color, engine::FontStyle style,
                                  engine::HorizontalAlignment alignment) {
  auto& rect = NewRect(name, parent);
  auto* text = rect.gameObject().AddComponent<engine::Text>();
  text->set_color(color);
  // A label lies over its button, and as a raycast target it would take the pointer first.
  text->set_raycastTarget(false);
  text->Configure([&](engine::TextSettings& s) {
    s.fontSize = size;
    s.color = Color::white();
    s.style = style;
    s.horizontal = alignment;
    s.vertical = engine::VerticalAlignment::Middle;
    s.wrapping = engine::TextWrapping::Wrap;
  });
  return text;
}

engine::Button* DialogLook::AddButton(const std::string& name, engine::Transform& parent, bool primary, engine::Text** label) {
  auto& rect = NewRect(name, parent);
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  // The primary sprite is plain white and gets its colour from the image tint, which lets
  // PaintDanger recolour it. The secondary one has its two colours in the pixels and keeps a white
  // tint.
  image->set_sprite(primary ? RoundedSprite(ButtonRadius, Color::white(), Color::white()) : RoundedSprite(ButtonRadius, Surface, Primary));
  image->type = engine::Image::Type::Sliced;
  image->set_color(primary ? Primary : Color::white());
  auto* layout = rect.gameObject().AddComponent<engine::LayoutElement>();
  layout->minWidthValue = ButtonMinWidth;
  layout->minHeightValue = ButtonHeight;
  layout->preferredHeightValue = ButtonHeight;
  layout->flexibleWidthValue = 0;
  // The label's width plus padding decides the button's width.
  auto* row = rect.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  // A label 100 wide makes a button of 132; for a short one ButtonMinWidth holds the width at 96.
  row->padding.left = row->padding.right = 16;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  row->childControlWidth = row->childControlHeight = true;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = true;
  auto* button = rect.gameObject().AddComponent<engine::Button>();
  button->targetGraphic = image;
  if (primary) {
    // Tints multiply the fill: pressed reads as the darker primary.
    button->colors.pressedColor = Color(PrimaryPressed.r / Primary.r, PrimaryPressed.g / Primary.g, PrimaryPressed.b / Primary.b, 1);
    button->colors.highlightedColor = Color(0.94f, 0.94f, 0.94f, 1);
  }
  engine::Text* text = AddText("Label", rect, BodySize, primary ? Color::white() : Primary, engine::FontStyle::Bold,
                               engine::HorizontalAlignment::Center);
  if (label != nullptr) *label = text;
  return button;
}

// Expects a primary button, whose white sprite takes the tint whole; on a secondary one the
// surface would turn red along with the outline. A target graphic that is not an Image leaves the
// button unchanged.
void DialogLook::PaintDanger(engine::Button& button) {
  auto* image = dynamic_cast<engine::Image*>(button.targetGraphic.get());
  if (image == nullptr) return;
  image->set_color(Danger);
  // Pressed reads as a darker red, as the primary's pressed tint does for blue.
  button.colors.pressedColor = Color(0.82f, 0.82f, 0.82f, 1);
}

}  // namespace melodeck
