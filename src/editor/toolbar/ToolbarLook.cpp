/*
 * Builds the toolbar's controls in code: each helper creates a rectangle under a given parent,
 * adds the components it needs and returns the part a caller goes on to configure. Buttons and
 * toggles share the same rounded fills, fixed layout sizes and centred glyphs, while captioned
 * controls stack a glyph over a localized text. The chevron and edge-fade sprites are drawn pixel
 * by pixel on first use and kept in static slots, so later callers share them.
 */
#include "editor/toolbar/ToolbarLook.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/text/LocalizedText.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/ButtonAddons.h"

namespace melodeck {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using L = DialogLook;

namespace {

// Minimum and preferred size are equal, so a layout group that honours them does not squeeze the
// control below its size.
void FixedSize(engine::GameObject& object, Vector2 size) {
  auto* layout = object.AddComponent<engine::LayoutElement>();
  layout->minWidthValue = size.x;
  layout->preferredWidthValue = size.x;
  layout->minHeightValue = size.y;
  layout->preferredHeightValue = size.y;
}

void SetToggleSprites(AwesomeToggle& toggle, engine::Image& image) {
  toggle.transition = engine::Selectable::Transition::SpriteSwap;
  toggle.targetGraphic = &image;
  toggle.UpSpriteForOffState = L::RoundedSprite(L::ButtonRadius, L::Surface, L::Surface);
  toggle.DownSpriteForOffState = L::RoundedSprite(L::ButtonRadius, ToolbarLook::PressedFill, ToolbarLook::PressedFill);
  toggle.UpSpriteForOnState = L::RoundedSprite(L::ButtonRadius, ToolbarLook::OnFill, L::Primary);
  toggle.DownSpriteForOnState = L::RoundedSprite(L::ButtonRadius, ToolbarLook::OnPressedFill, L::Primary);
  // A disabled toggle shows the off look even while it is on.
  toggle.DisabledSprite = toggle.UpSpriteForOffState;
  image.set_sprite(toggle.UpSpriteForOffState);
}

void Tooltip(engine::GameObject& object, const std::string& tooltipId) {
  auto* addons = object.AddComponent<ButtonAddons>();
  addons->enableSounds = false;
  // An empty ID switches the tooltip off; the sounds stay off either way.
  addons->enableTooltip = !tooltipId.empty();
  addons->translationID = tooltipId;
}

}  // namespace

// Both anchors sit on one point, so sizeDelta is the rectangle's actual size and does not vary
// with the parent's.
RectTransform& ToolbarLook::Anchored(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 pivot,
                                     Vector2 position, Vector2 size) {
  RectTransform& r = L::NewRect(name, parent);
  r.set_anchorMin(anchor);
  r.set_anchorMax(anchor);
  r.set_pivot(pivot);
  r.set_anchoredPosition(position);
  r.set_sizeDelta(size);
  return r;
}

RectTransform& ToolbarLook::Filling(const std::string& name, engine::Transform& parent, Vector2 insetMin, Vector2 insetMax) {
  RectTransform& r = L::NewRect(name, parent);
  r.set_anchorMin({0, 0});
  r.set_anchorMax({1, 1});
  r.set_offsetMin(insetMin);
  // Both insets are given as positive distances inwards, while offsetMax counts outwards from the
  // top right corner, hence the sign change: an insetMax of {0, 4} ends the rectangle 4 below the
  // parent's top.
  r.set_offsetMax(insetMax * -1.0f);
  return r;
}

engine::Text* ToolbarLook::Icon(engine::Transform& parent, const std::string& glyph, Color color, float size) {
  engine::Text* icon = L::AddText("Icon", parent, size, color, engine::FontStyle::Regular, engine::HorizontalAlignment::Center);
  L::Stretch(icon->rectTransform());
  icon->set_text(glyph);
  // The glyph lets pointer hits through, so they reach the control beneath it.
  icon->set_raycastTarget(false);
  return icon;
}

AwesomeToggle* ToolbarLook::IconToggle(const std::string& name, engine::Transform& parent, const std::string& glyph,
                                       const std::string& tooltipId, Color iconColor) {
  RectTransform& rect = L::NewRect(name, parent);
  rect.set_sizeDelta({ControlSize, ControlSize});
  FixedSize(rect.gameObject(), {ControlSize, ControlSize});
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->type = engine::Image::Type::Sliced;
  auto* toggle = rect.gameObject().AddComponent<AwesomeToggle>();
  // The image has to exist by now, as it becomes the toggle's target graphic and receives the off
  // sprite at once.
  SetToggleSprites(*toggle, *image);
  Icon(rect, glyph, iconColor);
  Tooltip(rect.gameObject(), tooltipId);
  return toggle;
}

engine::Button* ToolbarLook::IconButton(const std::string& name, engine::Transform& parent, const std::string& glyph,
                                        const std::string& tooltipId) {
  RectTransform& rect = L::NewRect(name, parent);
  rect.set_sizeDelta({ControlSize, ControlSize});
  FixedSize(rect.gameObject(), {ControlSize, ControlSize});
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->set_sprite(L::RoundedSprite(L::ButtonRadius, L::Surface, L::Surface));
  image->type = engine::Image::Type::Sliced;
  auto* button = rect.gameObject().AddComponent<engine::Button>();
  // The target graphic is the glyph and not the background image, so the button's state changes
  // show on the icon.
  button->targetGraphic = Icon(rect, glyph, L::TextColor);
  Tooltip(rect.gameObject(), tooltipId);
  return button;
}

// Builds the look without any behaviour: the caller adds the toggle or button to the returned
// object, which already carries its background Image.
engine::GameObject* ToolbarLook::Captioned(const std::string& name, engine::Transform& parent, const std::string& glyph,
                                           const std::string& captionId, Vector2 size) {
  RectTransform& rect = L::NewRect(name, parent);
  rect.set_sizeDelta(size);
  FixedSize(rect.gameObject(), size);
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->set_sprite(L::RoundedSprite(L::ButtonRadius, L::Surface, L::Surface));
  image->type = engine::Image::Type::Sliced;
  // For a height of 56 the icon area runs from 26 to 52 above the bottom. It is 26 high whatever
  // size.y is, and extra height goes to the caption.
  RectTransform& iconArea = Filling("Icon Area", rect, {0, size.y - 30}, {0, 4});
  Icon(iconArea, glyph, L::TextColor);
  engine::Text* caption = L::AddText("Caption", rect, CaptionSize, L::SecondaryText, engine::FontStyle::Regular,
                                     engine::HorizontalAlignment::Center);
  RectTransform& captionRect = caption->rectTransform();
  captionRect.set_anchorMin({0, 0});
  captionRect.set_anchorMax({1, 0});
  captionRect.set_pivot({0.5f, 0});
  // The anchors span the full width, so -4 makes the caption 4 narrower than the control. Its
  // height is size.y - 28, 28 for a control of 56, so size.y has to exceed 28.
  captionRect.set_sizeDelta({-4, size.y - 28});
  captionRect.set_anchoredPosition({0, 0});
  caption->Configure([](engine::TextSettings& s) {
    s.vertical = engine::VerticalAlignment::Top;
    s.minFontSize = CaptionMinSize;
  });
  caption->gameObject().AddComponent<LocalizedText>()->ID = captionId;
  return &rect.gameObject();
}

AwesomeToggle* ToolbarLook::CaptionedToggle(const std::string& name, engine::Transform& parent, const std::string& glyph,
                                            const std::string& captionId, Vector2 size) {
  GameObject* object = Captioned(name, parent, glyph, captionId, size);
  auto* toggle = object->AddComponent<AwesomeToggle>();
  // Relies on Captioned having added the Image; the pointer is dereferenced without a check.
  SetToggleSprites(*toggle, *object->GetComponent<engine::Image>());
  return toggle;
}

std::shared_ptr<engine::Sprite> ToolbarLook::Chevron(bool up) {
  static std::shared_ptr<engine::Sprite> cached[2];
  // One slot for each direction; a filled slot is returned as it is, so changing the sprite would
  // show wherever it is used.
  auto& slot = cached[up ? 1 : 0];
  if (slot) return slot;
  constexpr int size = 24;
  auto texture = engine::Texture2D::Create(size, size);
  // Two strokes meeting at the tip, 2.5 pixels wide, anti-aliased by their distance.
  const Vector2 tip{12, up ? 15.5f : 8.5f};
  const Vector2 ends[2] = {{5.5f, up ? 9.0f : 15.0f}, {18.5f, up ? 9.0f : 15.0f}};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vector2 p{x + 0.5f, y + 0.5f};
      float best = 1e9f;
      for (const Vector2& end : ends) {
        const Vector2 d = tip - end;
        // Projects the pixel's centre onto the stroke. Clamping t to 0..1 measures pixels past an
        // end from that end point, which rounds the stroke's ends; best keeps the nearer of the
        // two strokes.
        const float t = std::clamp(Vector2::Dot(p - end, d) / Vector2::Dot(d, d), 0.0f, 1.0f);
        best = std::min(best, (p - (end + d * t)).magnitude());
      }
      // 1.25 is half the stroke width and 0.5 centres the soft edge on it: a distance up to 0.75
      // is fully opaque, 1.0 gives 0.75, and 1.75 or more is transparent.
      const float coverage = std::clamp(1.25f + 0.5f - best, 0.0f, 1.0f);
      texture->SetPixel(x, y, engine::Color32(L::SecondaryText.WithAlpha(coverage)));
    }
  }
  texture->Apply();
  slot = engine::Sprite::Create(texture, {0.5f, 0.5f}, 1.0f);
  return slot;
}

engine::Image* ToolbarLook::Surface(engine::GameObject& object, int radius) {
  auto* image = object.AddComponent<engine::Image>();
  image->set_sprite(L::RoundedSprite(radius, L::Surface, L::Border));
  image->type = engine::Image::Type::Sliced;
  return image;
}

// Draws a strip one pixel high whose opacity runs linearly across its width, in the surface colour
// so that it blends into the toolbar's fill.
std::shared_ptr<engine::Sprite> ToolbarLook::EdgeFade(bool leftOpaque) {
  static std::shared_ptr<engine::Sprite> cached[2];
  auto& slot = cached[leftOpaque ? 1 : 0];
  if (slot) return slot;
  constexpr int width = 32;
  auto texture = engine::Texture2D::Create(width, 1);
  for (int x = 0; x < width; ++x) {
    // Sampling at pixel centres keeps t within 0 and 1: the first of the 32 pixels gets about
    // 0.016 and the last about 0.984, so neither end is fully clear or fully opaque.
    const float t = (static_cast<float>(x) + 0.5f) / width;
    const float alpha = leftOpaque ? 1 - t : t;
    texture->SetPixel(x, 0, engine::Color32(L::Surface.WithAlpha(std::clamp(alpha, 0.0f, 1.0f))));
  }
  texture->Apply();
  slot = engine::Sprite::Create(texture, {0.5f, 0.5f}, 100.0f);
  return slot;
}

// The spacer has no graphic and acts only through its layout size, so it needs a parent that
// arranges its children by layout elements.
void ToolbarLook::Gap(engine::Transform& row, float width) {
  RectTransform& gap = L::NewRect("Gap", row);
  FixedSize(gap.gameObject(), {width, 1});
}

}  // namespace melodeck
