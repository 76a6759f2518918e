/*
 * Assembles a small button from layered pictures: a rounded frame that carries the Button, with
 * the tag and the cross as separate child images over it. Add hands back pointers to the button
 * and both upper images, so the caller can wire the press and change either picture on its own.
 */
#include "editing/dialogs/TagButton.h"

#include "editing/dialogs/DialogKit.h"
#include "editing/dialogs/pictures/TagPictures.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialogs/DialogLook.h"

namespace melodeck {

using L = DialogLook;

TagButton::Parts TagButton::Add(engine::Transform& parent) {
  Parts parts;
  auto& frame = L::NewRect("Tag Button", parent);
  DialogKit::SetSize(frame.gameObject(), 56, 48);
  auto* background = frame.gameObject().AddComponent<engine::Image>();
  background->set_sprite(L::RoundedSprite(L::ButtonRadius, L::Surface, L::Border));
  background->type = engine::Image::Type::Sliced;
  parts.button = frame.gameObject().AddComponent<engine::Button>();
  parts.button->targetGraphic = background;
  auto& tag = L::NewRect("Tag", frame);
  tag.set_sizeDelta({TagPictures::TagSize, TagPictures::TagSize});
  parts.tag = tag.gameObject().AddComponent<engine::Image>();
  parts.tag->set_sprite(TagPictures::SingleTag());
  // The tag and the cross ignore raycasts, which leaves the frame's image, the button's target
  // graphic, to take the pointer.
  parts.tag->set_raycastTarget(false);
  auto& cross = L::NewRect("Cross", frame);
  cross.set_sizeDelta({24, 24});
  cross.set_anchoredPosition({2, 0});
  parts.cross = cross.gameObject().AddComponent<engine::Image>();
  parts.cross->set_sprite(TagPictures::Cross(24));
  parts.cross->set_raycastTarget(false);
  return parts;
}

}  // namespace melodeck
