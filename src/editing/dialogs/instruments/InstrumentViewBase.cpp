/*
 * Gives the list rows their shared behaviour: selection tint, name text and click callback. The
 * template builders of the derived views fill Name and Button, and Setup supplies the callback;
 * while one is missing, the step that needs it does nothing.
 */
#include "editing/dialogs/instruments/InstrumentViewBase.h"

#include "editing/dialogs/TextEllipsis.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace melodeck {

void InstrumentViewBase::SetSelected(SelectionType selection) {
  if (!Button || !Button->targetGraphic) return;
  // The graphic may sit on a child object, as it does for a part's row.
  Button->targetGraphic->set_color(selection == SelectionType::Selected ? SelectedColor : NormalColor);
}

void InstrumentViewBase::ShowNameText(const std::string& name) {
  if (!Name) return;
  if (auto* ellipsis = Name->gameObject().GetComponent<TextEllipsis>()) ellipsis->SetText(name);
  else Name->set_text(name);
}

void InstrumentViewBase::OnPointerClick(engine::PointerEventData& eventData) {
  using InputButton = engine::PointerEventData::InputButton;
  if (eventData.button == InputButton::Right || eventData.button == InputButton::Middle) return;
  if (onButtonClick_) onButtonClick_();
}

}  // namespace melodeck
