#include "editing/dialogs/instruments/InstrumentViewBase.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace melodeck {

void InstrumentViewBase::SetSelected(SelectionType selection) {
  if (!Button || !Button->targetGraphic) return;
  Button->targetGraphic->set_color(selection == SelectionType::Selected ? SelectedColor : NormalColor);
}

void InstrumentViewBase::OnPointerClick(engine::PointerEventData& eventData) {
  using InputButton = engine::PointerEventData::InputButton;
  if (eventData.button == InputButton::Right || eventData.button == InputButton::Middle) return;
  if (onButtonClick_) onButtonClick_();
}

}  // namespace melodeck
