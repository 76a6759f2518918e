#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"

namespace melodeck {

// A text that opens the web address it shows when clicked or submitted (http, https and mailto
// only, through the platform's URL handler, never a shell), brightened while hovered or pressed.
class ButtonTextLink : public engine::Component,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::ISubmitHandler {
 public:
  ButtonTextLink() { receivesUpdates_ = false; }

  // This object's text when unset.
  engine::Ref<engine::Text> text;

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnSubmit(engine::BaseEventData& eventData) override;
  void Awake() override;

  [[nodiscard]] engine::Color originalColor() const { return originalColor_; }

 private:
  void Open();
  void UpdateColor();

  engine::Color originalColor_ = engine::Color::white();
  bool isPointerOver_ = false;
  bool isPointerDown_ = false;
};

}  // namespace melodeck
