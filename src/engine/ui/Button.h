#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A selectable that raises onClick on a left click or a submit.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Button(*this)); }
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 private:
  void Press();
};

}  // namespace engine
