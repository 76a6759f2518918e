/*
 * Builds the common parts of the instrument list rows: a horizontal row with a tinted background,
 * picture and name, and the switches that can be added to it. Build returns pointers to the pieces
 * so that the view classes can store them in their own fields. The callers add their view
 * component and fill in picture and text later.
 */
#include "editing/dialogs/instruments/InstrumentRows.h"

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/TextEllipsis.h"
#include "editing/dialogs/instruments/InstrumentViewBase.h"
#include "editing/dialogs/pictures/PartTogglePictures.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/ui/AwesomeToggle.h"

namespace melodeck {

using L = DialogLook;

InstrumentRows::Row InstrumentRows::Build(engine::Transform* parent, const std::string& objectName, float indent, float pictureSize, bool withButton) {
  Row row;
  auto* object = engine::GameObject::CreateWith<engine::RectTransform>(objectName, parent);
  row.root = dynamic_cast<engine::RectTransform*>(&object->transform());
  auto* layout = object->AddComponent<engine::HorizontalLayoutGroup>();
  // The indent adds to the left padding only: 30 gives 38, while 0 gives 8. The cast drops any
  // fraction.
  layout->padding = {static_cast<int>(8 + indent), 8, 0, 0};
  layout->spacing = 10;
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  DialogKit::SetSize(*object, -1, RowHeight, 1);
  row.target = object->AddComponent<engine::Image>();
  // The sprite is plain white so that the image's colour alone decides the tint.
  row.target->set_sprite(L::RoundedSprite(L::ButtonRadius, engine::Color::white(), engine::Color::white()));
  row.target->type = engine::Image::Type::Sliced;
  // This colour is fully transparent, so a new row looks unselected until SetSelected tints it.
  row.target->set_color(InstrumentViewBase::NormalColor);
  // Without a button, row.button stays null, and the caller attaches its own button to row.target.
  if (withButton) {
    row.button = object->AddComponent<engine::Button>();
    row.button->targetGraphic = row.target;
    row.button->colors.highlightedColor = engine::Color(0.92f, 0.92f, 0.92f, 1);
  }
  auto& picture = L::NewRect("Picture", *row.root);
  DialogKit::SetSize(picture.gameObject(), pictureSize, pictureSize);
  row.picture = picture.gameObject().AddComponent<engine::Image>();
  // The picture lets the pointer through, so a click on it reaches the row's graphic.
  row.picture->set_raycastTarget(false);
  row.name = DialogKit::AddText(*row.root, "Name", L::BodySize, L::TextColor);
  row.name->Configure([](engine::TextSettings& s) { s.wrapping = engine::TextWrapping::NoWrap; });
  DialogKit::SetSize(row.name->gameObject(), 0, -1, 1);
  // InstrumentViewBase::ShowNameText looks for this component on the name's object; without it the
  // name would be set uncut.
  row.name->gameObject().AddComponent<TextEllipsis>()->text = row.name;
  return row;
}

AwesomeToggle* InstrumentRows::AddPartToggle(engine::Transform& parent, const std::string& name, bool sound) {
  auto& target = L::NewRect(name, parent);
  DialogKit::SetSize(target.gameObject(), 40, 40);
  auto& face = L::NewRect("Picture", target);
  face.set_sizeDelta({PartTogglePictures::Size, PartTogglePictures::Size});
  auto* image = face.gameObject().AddComponent<engine::Image>();
  auto* toggle = face.gameObject().AddComponent<AwesomeToggle>();
  // The on and off pictures alone show the state, so the toggle's own transition is turned off.
  toggle->transition = engine::Selectable::Transition::None;
  toggle->targetGraphic = image;
  auto picture = [sound](bool on) { return sound ? PartTogglePictures::Sound(on) : PartTogglePictures::Visible(on); };
  // Up and down share a picture, so pressing changes nothing until the value itself changes.
  toggle->UpSpriteForOffState = toggle->DownSpriteForOffState = picture(false);
  toggle->UpSpriteForOnState = toggle->DownSpriteForOnState = picture(true);
  // The image starts with the off picture, as no value has been set yet.
  image->set_sprite(picture(false));
  return toggle;
}

}  // namespace melodeck
