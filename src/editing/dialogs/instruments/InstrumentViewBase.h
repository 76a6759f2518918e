#pragma once

#include <functional>
#include <string>

#include "editing/dialogs/instruments/SelectionType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace melodeck {

// A clickable row of an instrument list; it shows its selection by tinting its button's graphic.
class InstrumentViewBase : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr engine::Color SelectedColor{0.666f, 0.639f, 0.427f, 1};
  static constexpr engine::Color NormalColor{0, 0, 0, 0};

  InstrumentViewBase() { receivesUpdates_ = false; }

  void Setup(std::function<void()> onButtonClick) { onButtonClick_ = std::move(onButtonClick); }
  void SetSelected(SelectionType selection);
  // Shows a name in the row, cut with an ellipsis when it is longer than the row.
  void ShowNameText(const std::string& name);
  // Right and middle clicks are ignored.
  void OnPointerClick(engine::PointerEventData& eventData) override;

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Button> Button;

 private:
  std::function<void()> onButtonClick_;
};

}  // namespace melodeck
