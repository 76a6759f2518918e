/*
 * Builds the tile of the projects screen in code, as a card whose layers are made from back to
 * front: shadow, surface, selection look, colour tag and three lines of text. Place positions a
 * rectangle by anchors and offsets, and Line uses it to set a text at a given depth below the
 * card's top edge. The parts that ProjectObject changes later are handed to its fields at the end.
 */
#include "app/projects/ProjectObject.h"
#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/TextEllipsis.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

using L = DialogLook;
using engine::RectTransform;

namespace {

constexpr float kInset = 16, kTagWidth = 6;

// Offsets count from the anchors with y pointing up, so distances below a top anchor are negative.
RectTransform& Place(RectTransform& rect, engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 offsetMin,
                     engine::Vector2 offsetMax) {
  rect.set_anchorMin(anchorMin);
  rect.set_anchorMax(anchorMax);
  rect.set_pivot({0, 1});
  rect.set_offsetMin(offsetMin);
  rect.set_offsetMax(offsetMax);
  return rect;
}

engine::Text* Line(RectTransform& card, const std::string& name, float size, engine::Color color, engine::FontStyle style, float top,
                   float height) {
  engine::Text* text = DialogKit::AddText(card, name, size, color, style);
  // Anchored to the top edge over the full width. The title, with top 14 and height 24, spans y
  // from -38 to -14 and x from 22 to 16 short of the right edge, which is 182 wide on a card of
  // 220.
  Place(text->rectTransform(), {0, 1}, {1, 1}, {kInset + kTagWidth, -top - height}, {-kInset, -top});
  text->Configure([](engine::TextSettings& s) {
    s.vertical = engine::VerticalAlignment::Top;
    s.wrapping = engine::TextWrapping::NoWrap;
  });
  return text;
}

}  // namespace

engine::GameObject* ProjectObject::BuildTemplate(engine::Transform* parent) {
  RectTransform& card = L::NewRect("Project Tile", *parent);
  card.set_sizeDelta({Width, Height});

  constexpr int blur = 10;
  RectTransform& shadow = L::Stretch(L::NewRect("Shadow", card));
  // On a stretched rectangle this adds to the parent's size: 220 by 128 becomes 240 by 148, 10
  // more on each side. Moved down by 3, the shadow shows 7 above the card and 13 below.
  shadow.set_sizeDelta({2.0f * blur, 2.0f * blur});
  shadow.set_anchoredPosition({0, -3});
  auto* shadowImage = shadow.gameObject().AddComponent<engine::Image>();
  shadowImage->set_sprite(L::ShadowSprite(L::CardRadius, blur));
  shadowImage->type = engine::Image::Type::Sliced;
  shadowImage->set_color({1, 1, 1, 0.12f});
  // The shadow reaches past the card, so without this a press beside the card could land on the
  // tile.
  shadowImage->set_raycastTarget(false);

  RectTransform& surface = L::Stretch(L::NewRect("Surface", card));
  auto* surfaceImage = surface.gameObject().AddComponent<engine::Image>();
  surfaceImage->set_raycastTarget(false);
  surfaceImage->set_sprite(L::RoundedSprite(L::CardRadius, L::Surface, L::Border));
  surfaceImage->type = engine::Image::Type::Sliced;
  // The selection look tints a layer over the opaque surface, so a faint tint stays a light one.
  RectTransform& look = L::Stretch(L::NewRect("Selection Look", card));
  auto* lookImage = look.gameObject().AddComponent<engine::Image>();
  lookImage->set_sprite(L::RoundedSprite(L::CardRadius, L::Surface, L::Border));
  lookImage->type = engine::Image::Type::Sliced;
  auto* button = card.gameObject().AddComponent<engine::Button>();
  button->targetGraphic = lookImage;

  // Fixed to the left edge at x from 6 to 12 and 12 short of the top and bottom, so 104 high on a
  // card of 128. The texts start at 22, which leaves a gap of 10.
  RectTransform& tag = Place(L::NewRect("Tag", card), {0, 0}, {0, 1}, {6, 12}, {6 + kTagWidth, -12});
  auto* tagImage = tag.gameObject().AddComponent<engine::Image>();
  tagImage->set_sprite(L::RoundedSprite(3, engine::Color::white(), engine::Color::white()));
  tagImage->type = engine::Image::Type::Sliced;
  tagImage->set_raycastTarget(false);

  // Sits on the card's root, next to the button, because the screen looks for the component on the
  // list's direct children.
  auto* tile = card.gameObject().AddComponent<ProjectObject>();
  tile->Button = button;
  tile->Tag = tagImage;
  tile->Title = Line(card, "Title", L::BodySize, L::TextColor, engine::FontStyle::Bold, 14, 24);
  tile->Title->gameObject().AddComponent<TextEllipsis>()->text = tile->Title.get();
  tile->Author = Line(card, "Author", L::CaptionSize, L::SecondaryText, engine::FontStyle::Regular, 40, 20);
  tile->Author->gameObject().AddComponent<TextEllipsis>()->text = tile->Author.get();
  // Higher than the other lines because DateText puts date and time on two lines. It spans 78 to
  // 116 below the top, after the title's 14 to 38 and the author's 40 to 60.
  tile->ModificationDate = Line(card, "Modification Date", L::CaptionSize, L::SecondaryText, engine::FontStyle::Regular, 78, 38);
  return &card.gameObject();
}

}  // namespace melodeck
