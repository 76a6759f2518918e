/*
 * Ties one menu entry's look and input to its button. Setup stores the label, option and
 * callbacks; after that, colour changes run through Paint, which takes the alpha from the button's
 * state, and the pointer handlers forward to the stored callbacks.
 */
#include "editing/contextmenu/RightMouseContextMenuPopupItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace melodeck {

void RightMouseContextMenuPopupItem::Awake() { button_ = GetComponent<engine::Button>(); }

void RightMouseContextMenuPopupItem::Setup(const std::string& labelText, ContextMenuOptionType option, bool hasSubMenu,
                                           std::function<void()> onClick, std::function<void()> onEnter) {
  if (label) label->set_text(labelText);
  optionType_ = option;
  onClick_ = std::move(onClick);
  onEnter_ = std::move(onEnter);
  if (subMenuIndicator) subMenuIndicator->gameObject().SetActive(hasSubMenu);
  // Fetched before RestoreColor because Paint asks the button for its state: without a button the
  // entry counts as disabled and is painted at alpha 0.35.
  button_ = GetComponent<engine::Button>();
  RestoreColor();
}

void RightMouseContextMenuPopupItem::SetInteractable(bool interactable) {
  if (button_) button_->set_interactable(interactable);
  // The alpha follows the state just set, so the current shade is painted again; a dimmed entry
  // that gets disabled ends at grey 0.75 with alpha 0.35.
  if (dimmed_) {
    DimColor();
  } else {
    RestoreColor();
  }
}

bool RightMouseContextMenuPopupItem::IsInteractable() const { return button_ && button_->IsInteractable(); }

void RightMouseContextMenuPopupItem::Paint(engine::Color color) {
  if (!IsInteractable()) color.a = kDisabledAlpha;
  if (label) label->set_color(color);
  if (subMenuIndicator) {
    // Takes over the alpha alone, so the indicator keeps its own hue.
    engine::Color indicator = subMenuIndicator->color();
    indicator.a = color.a;
    subMenuIndicator->set_color(indicator);
  }
}

void RightMouseContextMenuPopupItem::RestoreColor() {
  dimmed_ = false;
  Paint(kEnabledColor);
}

void RightMouseContextMenuPopupItem::DimColor() {
  dimmed_ = true;
  Paint(kDimmedColor);
}

void RightMouseContextMenuPopupItem::OnPointerClick(engine::PointerEventData&) {
  if (IsInteractable() && onClick_) onClick_();
}

void RightMouseContextMenuPopupItem::OnPointerEnter(engine::PointerEventData&) {
  if (onEnter_) onEnter_();
}

}  // namespace melodeck
