#pragma once

#include <functional>
#include <string>

#include "editing/contextmenu/ContextMenuOptionType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Button;
class Graphic;
class Text;
}  // namespace engine

namespace melodeck {

// One entry of a context-menu level: its label, the indicator of a sub-menu, and its button.
// A click reaches the click callback only while the entry is enabled; entering it always
// reaches the enter callback.
class RightMouseContextMenuPopupItem : public engine::Component,
                                       public engine::IPointerClickHandler,
                                       public engine::IPointerEnterHandler {
 public:
  static constexpr engine::Color kEnabledColor{1, 1, 1, 1};
  static constexpr engine::Color kDimmedColor{0.75f, 0.75f, 0.75f, 1};
  static constexpr float kDisabledAlpha = 0.35f;

  // Set in the template.
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Graphic> subMenuIndicator;

  RightMouseContextMenuPopupItem() { receivesUpdates_ = false; }
  void Awake() override;

  void Setup(const std::string& labelText, ContextMenuOptionType option, bool hasSubMenu,
             std::function<void()> onClick, std::function<void()> onEnter);
  void SetInteractable(bool interactable);
  [[nodiscard]] bool IsInteractable() const;
  // The label's own colour for the entry's state, or the dimmed one of a level under an open sub-menu.
  void RestoreColor();
  void DimColor();

  [[nodiscard]] ContextMenuOptionType OptionType() const { return optionType_; }
  [[nodiscard]] engine::Text* Label() const { return label.get(); }
  [[nodiscard]] engine::Button* Button() const { return button_.get(); }

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;

 private:
  void Paint(engine::Color color);

  ContextMenuOptionType optionType_ = ContextMenuOptionType::None;
  engine::Ref<engine::Button> button_;
  std::function<void()> onClick_;
  std::function<void()> onEnter_;
  bool dimmed_ = false;
};

}  // namespace melodeck
